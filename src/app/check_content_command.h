// `lakerace check-content [--content DIR] [FILE...]`: loads every scene and template of the
// content root's build list, and any files named, starts each scene of the build list the ways
// a player can, and reports every error and configuration problem found.
#pragma once

#include <filesystem>
#include <ostream>
#include <vector>

namespace lakerace {

// Returns the exit status: 0 when everything loaded cleanly, 1 when anything did not.
int run_check_content_command(const std::filesystem::path& root,
                              const std::vector<std::filesystem::path>& files, std::ostream& out);

}  // namespace lakerace
