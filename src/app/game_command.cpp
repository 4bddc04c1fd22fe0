#include "app/game_command.h"

#include <memory>

#include <fmt/format.h>

#include "app/content_setup.h"
#include "app/platform_services.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/prefs/prefs_open_error.h"
#include "platform/prefs/sqlite_prefs_store.h"

namespace lakerace {

namespace {

constexpr int kHeadlessFrames = 3;

}  // namespace

int run_game_command(const std::filesystem::path& root, const std::filesystem::path& data_dir,
                     bool offline, std::ostream& err) {
    std::shared_ptr<SqlitePrefsStore> prefs;
    std::filesystem::path dir;
    try {
        dir = data_dir.empty() ? SqlitePrefsStore::default_data_dir() : data_dir;
        prefs = std::make_shared<SqlitePrefsStore>(dir);
    } catch (const PrefsOpenError& error) {
        err << "lakerace: " << error.what() << "\n";
        return 1;
    }

    SteadyClock clock;
    Engine engine(clock);
    engine.services().provide<PrefsStore>(prefs);
    install_platform_services(engine, {.data_dir = dir, .offline = offline});
    std::vector<ContentError> errors = attach_content(engine, root);
    if (!errors.empty()) {
        for (const ContentError& error : errors)
            err << error.to_string() << "\n";
        return 1;
    }
    const std::string& first = engine.scenes().build_list().front();
    if (!engine.scenes().load_now(first).ok())
        return 1;
    for (int i = 0; i < kHeadlessFrames; ++i)
        engine.run_frame();
    debug_log::info(fmt::format(
        "lakerace: the window frontend is not built yet; ran scene \"{}\" headless for {} "
        "frames and stopped",
        engine.scenes().active()->name(), kHeadlessFrames));
    return 0;
}

}  // namespace lakerace
