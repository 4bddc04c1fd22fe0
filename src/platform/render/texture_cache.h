// GL textures for the images under content/assets/, read from the asset source and decoded with
// stb_image the first time one is asked for, and kept for the renderer's life. A file that cannot
// be read is logged once and reads as no texture, so broken content draws plain rectangles instead
// of stopping the game.
#pragma once

#include <string>
#include <unordered_map>

#include "platform/assets/asset_source.h"

namespace lakerace {

class TextureCache {
  public:
    // `assets` outlives the cache.
    explicit TextureCache(const AssetSource& assets);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The GL texture for `path` (relative to the assets directory), or 0.
    unsigned get(const std::string& path);

  private:
    const AssetSource& assets_;
    std::unordered_map<std::string, unsigned> textures_;
};

}  // namespace lakerace
