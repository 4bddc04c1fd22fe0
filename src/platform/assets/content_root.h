// Finds the content directory of a desktop program at run time from where its binary is: beside
// the binary, in the build tree around it, or under the install prefix's share/lakerace/content.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace lakerace {

// The file that marks a content directory.
inline constexpr const char* kContentMarker = "build_list.json";

// Where a binary at `binary` looks for its content, in order: <dir>/content, <dir>/../share/
// lakerace/content, then <ancestor>/content for every directory above <dir> (a build tree).
std::vector<std::filesystem::path> content_root_candidates(const std::filesystem::path& binary);

// The first candidate holding a build list, or nothing.
std::optional<std::filesystem::path> find_content_root(const std::filesystem::path& binary);

// The running program's binary (empty when the system cannot say).
std::filesystem::path running_binary();

}  // namespace lakerace
