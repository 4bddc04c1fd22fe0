// Scenes and object templates from an asset source: build_list.json, scenes/<name>.json,
// templates/<name>.json and the assets/ they refer to. The engine loads through it by name; only
// names in the build list are ever turned into a content path.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset_source.h"
#include "platform/content/build_list.h"
#include "platform/content/content_error.h"
#include "platform/content/scene_file_reader.h"
#include "platform/core/scene_manager.h"

namespace lakerace {

class ContentLoader final : public SceneSource {
  public:
    // Larger files are refused: no scene comes near it.
    static constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

    explicit ContentLoader(std::shared_ptr<const AssetSource> assets);
    // The content directory `root`.
    explicit ContentLoader(const std::filesystem::path& root);

    // Reads the build list; until it reads cleanly no scene or template loads.
    std::vector<ContentError> open();
    const BuildList& build_list() const { return build_list_; }
    const AssetSource& assets() const { return *assets_; }

    // SceneSource: every error is kept back and the first one (with a count of the others) is
    // the failure, so the engine keeps the current scene and logs it.
    Status build_scene(std::string_view name, Scene& scene) override;
    Status build_template(std::string_view name, Scene& staging) override;

    // Every error of one scene or template of the build list, building it into `into`.
    std::vector<ContentError> read_scene(std::string_view name, Scene& into) const;
    std::vector<ContentError> read_template(std::string_view name, Scene& into) const;
    // Any scene or template file on disk (which one it is, its first key says); its name is its
    // file name without ".json". For designers checking a file before it is listed.
    std::vector<ContentError> read_file(const std::filesystem::path& file, Scene& into) const;

  private:
    std::vector<ContentError> read_listed(ContentKind kind, std::string_view name,
                                          Scene& into) const;
    std::vector<ContentError> read_text_as(std::string_view text, const std::string& label,
                                           ContentKind kind, std::string_view name,
                                           Scene& into) const;

    std::shared_ptr<const AssetSource> assets_;
    BuildList build_list_;
    bool opened_ = false;
};

}  // namespace lakerace
