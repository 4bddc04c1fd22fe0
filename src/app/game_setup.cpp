#include "app/game_setup.h"

#include <vector>

#include "app/content_setup.h"
#include "app/platform_services.h"
#include "platform/core/engine.h"
#include "platform/prefs/prefs_store.h"

namespace lakerace {

bool start_game(Engine& engine, const GameSetup& setup, std::ostream& err) {
    engine.services().provide<PrefsStore>(setup.prefs);
    install_platform_services(
        engine, {.data_dir = setup.data_dir, .offline = setup.offline, .painter = setup.painter});
    std::vector<ContentError> errors = attach_content(engine, setup.assets);
    if (!errors.empty()) {
        for (const ContentError& error : errors)
            err << error.to_string() << "\n";
        return false;
    }
    if (setup.scene.empty() && engine.scenes().build_list().empty()) {
        err << "lakerace: the build list names no scene to start\n";
        return false;
    }
    const std::string& scene =
        setup.scene.empty() ? engine.scenes().build_list().front() : setup.scene;
    Status loaded = engine.scenes().load_now(scene);
    if (!loaded.ok())
        err << "lakerace: " << loaded.message() << "\n";
    return loaded.ok();
}

}  // namespace lakerace
