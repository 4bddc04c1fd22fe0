// The desktop's frame loop: frames back to back (the swap waits for the display), watched so
// that a signal or a lost display always ends the game.
#include <cstdlib>
#include <string>

#include "app/frontend/exit_watchdog.h"
#include "app/frontend/window_game.h"

namespace lakerace {

DeviceOffers device_offers() {
    return {.keyboard = true, .tilt = false};
}

void ask_for_tilt() {}

bool display_available() {
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return set("DISPLAY") || set("WAYLAND_DISPLAY") ||
           (driver && std::string(driver) == "offscreen");
}

std::optional<int> run_window_game(const GameSetup& setup, const WindowGameOptions& options,
                                   std::ostream& err) {
    // Declared first so it still watches while the window is torn down.
    std::unique_ptr<ExitWatchdog> watchdog;
    std::unique_ptr<GameWindow> window = open_game_window(options, err);
    if (!window)
        return std::nullopt;
    watchdog = std::make_unique<ExitWatchdog>();
    std::unique_ptr<WindowGame> game = WindowGame::start(std::move(window), setup, options, err);
    if (!game)
        return 1;
    for (;;) {
        if (watchdog->stop_requested())
            return watchdog->exit_status();
        if (std::optional<int> status = game->frame())
            return *status;
    }
}

}  // namespace lakerace
