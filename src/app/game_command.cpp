#include "app/game_command.h"

#include <memory>

#include <fmt/format.h>

#include "app/content_setup.h"
#include "app/demo_race.h"
#include "app/platform_services.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/prefs/prefs_open_error.h"
#include "platform/prefs/sqlite_prefs_store.h"

namespace lakerace {

namespace {

constexpr int kHeadlessFrames = 3;

// Starts the game's first scene with the saved progress and the real services, as the window
// frontend will, and runs a few frames of it.
bool boot_first_scene(const std::filesystem::path& root, const std::filesystem::path& data_dir,
                      std::shared_ptr<SqlitePrefsStore> prefs, bool offline, std::ostream& err) {
    SteadyClock clock;
    Engine engine(clock);
    engine.services().provide<PrefsStore>(prefs);
    install_platform_services(engine, {.data_dir = data_dir, .offline = offline});
    std::vector<ContentError> errors = attach_content(engine, root);
    if (!errors.empty()) {
        for (const ContentError& error : errors)
            err << error.to_string() << "\n";
        return false;
    }
    const std::string& first = engine.scenes().build_list().front();
    if (!engine.scenes().load_now(first).ok())
        return false;
    for (int i = 0; i < kHeadlessFrames; ++i)
        engine.run_frame();
    debug_log::info(fmt::format("lakerace: scene \"{}\" started with the saved progress",
                                engine.scenes().active()->name()));
    return true;
}

}  // namespace

int run_game_command(const std::filesystem::path& root, const std::filesystem::path& data_dir,
                     bool offline, std::ostream& out, std::ostream& err) {
    std::shared_ptr<SqlitePrefsStore> prefs;
    std::filesystem::path dir;
    try {
        dir = data_dir.empty() ? SqlitePrefsStore::default_data_dir() : data_dir;
        prefs = std::make_shared<SqlitePrefsStore>(dir);
    } catch (const PrefsOpenError& error) {
        err << "lakerace: " << error.what() << "\n";
        return 1;
    }

    if (!boot_first_scene(root, dir, prefs, offline, err))
        return 1;
    out << "lakerace: there is no window frontend yet, so here is the headless demo race "
           "(saved progress is not touched)\n";
    return run_demo_race(root, {}, out, err);
}

}  // namespace lakerace
