/*
 * Maps content paths to files under the root. Both read() and list() go through file_of(), which
 * rejects paths before the disk is touched, while describe() only joins the path for messages and
 * checks nothing.
 */
#include "platform/assets/directory_asset_source.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace lakerace {

DirectoryAssetSource::DirectoryAssetSource(std::filesystem::path root) : root_(std::move(root)) {}

std::optional<std::filesystem::path> DirectoryAssetSource::file_of(std::string_view path) const {
    std::filesystem::path relative(path);
    if (relative.is_absolute() || relative.has_root_name())
        return std::nullopt;
    // Compares whole components, so "a..b.json" is accepted, while "a/../b.json" is refused even
    // though it would stay inside the root.
    for (const std::filesystem::path& part : relative) {
        if (part == "..")
            return std::nullopt;
    }
    return root_ / relative;
}

std::optional<std::vector<std::byte>> DirectoryAssetSource::read(std::string_view path) const {
    std::optional<std::filesystem::path> file = file_of(path);
    std::error_code error;
    if (!file || path.empty() || !std::filesystem::is_regular_file(*file, error))
        return std::nullopt;
    std::uintmax_t size = std::filesystem::file_size(*file, error);
    if (error || size > kMaxAssetBytes)
        return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    std::vector<std::byte> bytes(static_cast<size_t>(size));
    // A file that shrank after its size was taken fails here, so a partial asset is not returned.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        return std::nullopt;
    return bytes;
}

std::vector<std::string> DirectoryAssetSource::list(std::string_view folder) const {
    std::vector<std::string> paths;
    std::optional<std::filesystem::path> directory = file_of(folder);
    std::error_code error;
    if (!directory)
        return paths;
    // Both "scenes" and "scenes/" give "scenes/x.json"; the empty folder lists the root with bare
    // file names.
    std::string prefix(folder);
    if (!prefix.empty() && prefix.back() != '/')
        prefix += '/';
    for (auto it = std::filesystem::directory_iterator(*directory, error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        if (it->is_regular_file(error))
            paths.push_back(prefix + it->path().filename().string());
    }
    // Directory iteration has no specified order, and AssetIndex searches this list by bisection.
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::string DirectoryAssetSource::describe(std::string_view path) const {
    return (root_ / path).string();
}

}  // namespace lakerace
