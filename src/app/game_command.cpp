/*
 * Turns the parsed options into a GameSetup and plays it, in a window when one is wanted and a
 * display is available, otherwise headless. The lock on the data directory is taken before the
 * prefs store is made and held until the run ends. The window game and the headless boot get the
 * same setup, while the demo race gets just the content root. The function that reads window sizes
 * also serves the command line's own check.
 */
#include "app/game_command.h"

#include <charconv>
#include <memory>
#include <optional>

#include <fmt/format.h>

#include "app/demo_race.h"
#include "app/frontend/window_game.h"
#include "app/game_setup.h"
#include "app/running_copy_lock.h"
#include "platform/assets/directory_asset_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/user_dirs.h"
#include "platform/prefs/retrying_prefs_store.h"

namespace lakerace {

namespace {

constexpr int kHeadlessFrames = 3;

// Starts the game's first scene with the saved progress and the real services, as the window
// does, and runs a few frames of it.
bool boot_first_scene(const GameSetup& setup, std::ostream& err) {
    SteadyClock clock;
    Engine engine(clock);
    if (!start_game(engine, setup, err))
        return false;
    // start_game has already loaded the scene, so these frames run it, and the active scene can be
    // dereferenced below without a check.
    for (int i = 0; i < kHeadlessFrames; ++i)
        engine.run_frame();
    debug_log::info(fmt::format("lakerace: scene \"{}\" started with the saved progress",
                                engine.scenes().active()->name()));
    return true;
}

}  // namespace

// Splits at the first lower-case x: "1280x720" gives "1280" and "720". In "1280x720x2" the second
// side is "720x2", which is refused for its leftover text.
std::optional<std::pair<int, int>> parse_window_size(std::string_view text) {
    constexpr int kSmallest = 64;
    constexpr int kLargest = 16384;
    size_t cross = text.find('x');
    if (cross == std::string_view::npos)
        return std::nullopt;
    auto side = [&](std::string_view digits) -> std::optional<int> {
        int value = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // from_chars stops at the first character that does not fit, so the end must be compared
        // too: "72a" would otherwise pass as 72. A number too large for int comes back as an
        // error.
        if (error != std::errc() || end != digits.data() + digits.size() || digits.empty() ||
            value < kSmallest || value > kLargest)
            return std::nullopt;
        return value;
    };
    std::optional<int> width = side(text.substr(0, cross));
    std::optional<int> height = side(text.substr(cross + 1));
    if (!width || !height)
        return std::nullopt;
    return std::pair{*width, *height};
}

int run_game_command(const std::filesystem::path& root, const GameOptions& options,
                     std::ostream& out, std::ostream& err) {
    GameSetup setup{.assets = std::make_shared<DirectoryAssetSource>(root),
                    .offline = options.offline,
                    .scene = options.scene};
    // With neither an option nor a user data directory the path stays empty, the case the store's
    // message below explains.
    setup.data_dir = options.data_dir.empty() ? user_data_dir().value_or("") : options.data_dir;
    const RunningCopyLock lock(setup.data_dir);
    if (lock.taken_by_another_copy()) {
        debug_log::error("lakerace: another copy of the game is running on the saved progress in " +
                         setup.data_dir.string() +
                         "; this one quits, so that neither writes over what the other saves");
        return 1;
    }
    // Whatever stands in the way of saving, the game plays on and says so.
    setup.prefs = std::make_shared<RetryingPrefsStore>(
        setup.data_dir, SqlitePrefsStore::kDefaultBusyTimeout,
        "there is no data directory (neither XDG_DATA_HOME nor HOME is set; use --data-dir)");

    // A screenshot needs the window, so --screenshot asks for one even together with --headless.
    bool wants_window = !options.headless || !options.screenshot.empty();
    if (wants_window && display_available()) {
        WindowGameOptions window{.screenshot = options.screenshot,
                                 .frames = options.frames,
                                 .width = options.width,
                                 .height = options.height,
                                 .fullscreen = options.fullscreen};
        // An empty status does not end the run: control falls through to the headless path, or to
        // the screenshot error.
        std::optional<int> status = run_window_game(setup, window, err);
        if (status)
            return *status;
    }
    if (!options.screenshot.empty()) {
        err << "lakerace: --screenshot needs a display (DISPLAY, WAYLAND_DISPLAY or "
               "SDL_VIDEODRIVER=offscreen)\n";
        return 1;
    }

    if (!boot_first_scene(setup, err))
        return 1;
    out << "lakerace: " << (options.headless ? "running headless" : "no display")
        << ", so here is the headless demo race (saved progress is not touched)\n";
    // The empty braces give the demo its default options.
    return run_demo_race(root, {}, out, err);
}

}  // namespace lakerace
