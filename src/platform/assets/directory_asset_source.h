// The asset source of a desktop or a test: content paths are files under one root directory.
#pragma once

#include <filesystem>

#include "platform/assets/asset_source.h"

namespace lakerace {

class DirectoryAssetSource final : public AssetSource {
  public:
    // Larger files are refused unread, so a stray blob in the content cannot eat the memory; no
    // asset of the game comes near it.
    static constexpr std::uintmax_t kMaxAssetBytes = 256u << 20;

    explicit DirectoryAssetSource(std::filesystem::path root);

    // Paths that are absolute or climb out with ".." read as no asset.
    std::optional<std::vector<std::byte>> read(std::string_view path) const override;
    std::vector<std::string> list(std::string_view folder) const override;
    // The root as given joined with the path, as messages have always named content files.
    std::string describe(std::string_view path) const override;

    const std::filesystem::path& root() const { return root_; }

  private:
    // The file for a content path, or nothing for a path that would leave the root.
    std::optional<std::filesystem::path> file_of(std::string_view path) const;

    std::filesystem::path root_;
};

}  // namespace lakerace
