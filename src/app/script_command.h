// `lakerace script FILE [--content DIR] [--data-dir DIR]`: runs a scenario script headless, on
// fixed 1/60 s frames with a real-time clock that moves with them.
#pragma once

#include <filesystem>
#include <ostream>

namespace lakerace {

// Prefs live in memory unless `data_dir` is given, so a script starts from a fresh install and
// never touches the player's saved progress; with `data_dir`, the saved store there is used.
// Analytics events go under `data_dir`, or else under a scratch directory removed at exit.
// Returns the exit status: 1 at the first bad command or failed expectation, 2 when `file` is
// not a script (missing, a directory) or holds no command.
int run_script_command(const std::filesystem::path& file, const std::filesystem::path& root,
                       const std::filesystem::path& data_dir, std::ostream& out, std::ostream& err);

}  // namespace lakerace
