// Where the game's files come from: scenes, templates, textures, fonts, models and audio are all
// read through one source by their content path ("scenes/garage.json", "assets/race/x.ogg"), so a
// phone or a browser can serve them from a package instead of a directory.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lakerace {

class AssetSource {
  public:
    virtual ~AssetSource() = default;
    // The whole asset, or nothing when there is no asset at that path.
    virtual std::optional<std::vector<std::byte>> read(std::string_view path) const = 0;
    // The content paths of the assets directly inside a folder ("scenes"), sorted; empty when
    // the folder does not exist.
    virtual std::vector<std::string> list(std::string_view folder) const = 0;
    // A human-readable location for messages ("/usr/share/lakerace/content/scenes/x.json").
    virtual std::string describe(std::string_view path) const = 0;
};

}  // namespace lakerace
