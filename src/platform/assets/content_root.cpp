/*
 * Derives candidate directories from the binary's path alone and picks the first that contains the
 * marker file.
 */
#include "platform/assets/content_root.h"

#include <system_error>

namespace lakerace {

std::vector<std::filesystem::path> content_root_candidates(const std::filesystem::path& binary) {
    std::filesystem::path directory = binary.parent_path();
    std::vector<std::filesystem::path> candidates{
        directory / "content", directory.parent_path() / "share" / "lakerace" / "content"};
    // For /work/build/bin/app this adds /work/build/content and /work/content, then stops at the
    // root, which is its own parent.
    for (std::filesystem::path above = directory.parent_path();
         !above.empty() && above != above.parent_path(); above = above.parent_path())
        candidates.push_back(above / "content");
    return candidates;
}

std::optional<std::filesystem::path> find_content_root(const std::filesystem::path& binary) {
    for (const std::filesystem::path& candidate : content_root_candidates(binary)) {
        // With an error code, a candidate that cannot be examined is passed over instead of
        // throwing.
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate / kContentMarker, error))
            return candidate;
    }
    return std::nullopt;
}

std::filesystem::path running_binary() {
    std::error_code error;
    // On Linux this link names the running executable, whatever the working directory.
    std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : binary;
}

}  // namespace lakerace
