// The game in a desktop window: one engine frame per displayed frame on the steady clock, the
// world and the user interface drawn after it, and the player's keys, gamepad, clicks and
// touches fed in, until the window is closed or the player confirms quitting in the menu.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>

namespace lakerace {

struct GameSetup;
class Engine;
class UiRenderer;
class WindowGuiPainter;
class WorldRenderer;

struct WindowGameOptions {
    // Non-empty: draw `frames` frames, write the last one to this PNG and quit.
    std::filesystem::path screenshot = {};
    int frames = 30;
    // The window's size in window units, and whether it fills the screen instead.
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
};

// DISPLAY or WAYLAND_DISPLAY is set, or SDL is told to draw offscreen.
bool display_available();

// Draws a frame after the engine ran it: the world, the user interface, then the GUI pass's
// textures on top.
void draw_game_frame(Engine& engine, const WindowGuiPainter& painter, WorldRenderer& world,
                     UiRenderer& ui, int width, int height);

// The exit status; nothing when no window could be opened (the reason is on `err`), so the
// caller can run headless instead.
std::optional<int> run_window_game(const GameSetup& setup, const WindowGameOptions& options,
                                   std::ostream& err);

}  // namespace lakerace
