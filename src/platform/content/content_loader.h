// Scenes and object templates from a content root: build_list.json, scenes/<name>.json,
// templates/<name>.json and the assets/ they refer to. The engine loads through it by name; only
// names in the build list are ever turned into a file path.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/build_list.h"
#include "platform/content/content_error.h"
#include "platform/content/scene_file_reader.h"
#include "platform/core/scene_manager.h"

namespace lakerace {

class ContentLoader final : public SceneSource {
  public:
    // Larger files are refused unread: no scene comes near it, and a stray blob cannot eat
    // the memory.
    static constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

    explicit ContentLoader(std::filesystem::path root);

    // Reads the build list; until it reads cleanly no scene or template loads.
    std::vector<ContentError> open();
    const BuildList& build_list() const { return build_list_; }
    const std::filesystem::path& root() const { return root_; }
    // How errors name a file: the root as given, joined with the file's place in it.
    std::string file_label(const std::filesystem::path& relative) const;

    // SceneSource: every error is kept back and the first one (with a count of the others) is
    // the failure, so the engine keeps the current scene and logs it.
    Status build_scene(std::string_view name, Scene& scene) override;
    Status build_template(std::string_view name, Scene& staging) override;

    // Every error of one scene or template of the build list, building it into `into`.
    std::vector<ContentError> read_scene(std::string_view name, Scene& into) const;
    std::vector<ContentError> read_template(std::string_view name, Scene& into) const;
    // Any scene or template file (which one it is, its first key says); its name is its file
    // name without ".json". For designers checking a file before it is listed.
    std::vector<ContentError> read_file(const std::filesystem::path& file, Scene& into) const;

  private:
    std::vector<ContentError> read_listed(ContentKind kind, std::string_view name,
                                          Scene& into) const;
    std::vector<ContentError> read_path(const std::filesystem::path& path, const std::string& label,
                                        ContentKind kind, std::string_view name, Scene& into) const;
    std::vector<ContentError> read_text_as(std::string_view text, const std::string& label,
                                           ContentKind kind, std::string_view name,
                                           Scene& into) const;

    std::filesystem::path root_;
    BuildList build_list_;
    bool opened_ = false;
};

}  // namespace lakerace
