// `lakerace` with no command: the game. Until the window frontend exists it opens the saved
// preferences and the content, starts the first scene of the build list for a few frames, says
// so, and runs the headless demo race.
#pragma once

#include <filesystem>
#include <ostream>

namespace lakerace {

// `data_dir` empty: the default data directory. `offline`: the device reports no internet
// connection. Returns the exit status.
int run_game_command(const std::filesystem::path& root, const std::filesystem::path& data_dir,
                     bool offline, std::ostream& out, std::ostream& err);

}  // namespace lakerace
