// The lakerace program: opens the saved preferences, starts the engine on the first scene of
// the build list and runs it.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/code_scene_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs_open_error.h"
#include "platform/prefs/sqlite_prefs_store.h"

namespace {

// The game's scenes in build order; the first is where the game starts.
const std::vector<std::string> kBuildList = {"Loadingscene", "garage", "race_track_lake",
                                             "Freemode", "SampleScene"};

}  // namespace

int main(int argc, char** argv) {
    using namespace lakerace;

    CLI::App app{"lakerace: an arcade car racing game on a lake circuit"};
    std::string data_dir;
    app.add_option("--data-dir", data_dir,
                   "Where saved progress lives (default $XDG_DATA_HOME/lakerace, else "
                   "~/.local/share/lakerace)");
    bool headless = false;
    app.add_flag("--headless", headless, "Run without a window");
    CLI11_PARSE(app, argc, argv);

    std::shared_ptr<SqlitePrefsStore> prefs;
    try {
        std::filesystem::path dir = data_dir.empty() ? SqlitePrefsStore::default_data_dir()
                                                     : std::filesystem::path(data_dir);
        prefs = std::make_shared<SqlitePrefsStore>(dir);
    } catch (const PrefsOpenError& error) {
        std::fprintf(stderr, "lakerace: %s\n", error.what());
        return 1;
    }

    SteadyClock clock;
    Engine engine(clock);
    engine.services().provide<PrefsStore>(prefs);
    auto source = std::make_unique<CodeSceneSource>();
    for (const auto& name : kBuildList)
        source->add_scene(name, {});
    engine.scenes().set_source(std::move(source));
    engine.scenes().set_build_list(kBuildList);

    const std::string& first = kBuildList.front();
    if (!engine.scenes().load_now(first).ok())
        return 1;
    engine.run_frame();
    debug_log::info(
        "lakerace: the window frontend is not built yet; started the headless runtime "
        "on scene \"" +
        first + "\", ran one frame and stopped");
    return 0;
}
