// `lakerace` with no command: the game. With a display it opens the game window on the saved
// progress; without one (or with --headless) it starts the first scene headless for a few
// frames, says so, and runs the headless demo race.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace lakerace {

struct GameOptions {
    // Empty: the default data directory.
    std::filesystem::path data_dir = {};
    // The device reports no internet connection.
    bool offline = false;
    bool headless = false;
    // Render `frames` frames in the window, write this PNG and quit.
    std::filesystem::path screenshot = {};
    int frames = 30;
    // Start in this scene of the build list instead of the first.
    std::string scene = {};
    // The window's size in window units, and whether it fills the screen.
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
};

// Reads a window size written "WxH" (e.g. "1280x720"), each side 64 to 16384; nothing when the
// text is not one.
std::optional<std::pair<int, int>> parse_window_size(std::string_view text);

// Returns the exit status.
int run_game_command(const std::filesystem::path& root, const GameOptions& options,
                     std::ostream& out, std::ostream& err);

}  // namespace lakerace
