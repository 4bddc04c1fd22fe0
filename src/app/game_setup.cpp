#include "app/game_setup.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/content_check.h"
#include "app/content_setup.h"
#include "app/platform_services.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs_store.h"
#include "state/names.h"

namespace lakerace {

namespace {

// Every listed file is read once, one a frame while the menu shows, so a broken one is in the log
// and on the menu before a player gets to it, the menu's first frame does not wait for them, and
// a race started straight away does not hold a second copy of its scene while it runs.
struct CheckNextFile {
    Engine* engine;
    std::shared_ptr<ContentCheck> check;
    std::shared_ptr<ContentNotices> notices;

    void operator()() const {
        std::vector<ContentError> found;
        if (!menu_is_active(engine->scenes())) {
            engine->executor().post(*this);
            return;
        }
        if (!check->next(found))
            return;
        for (const ContentError& error : found) {
            debug_log::info("lakerace: content check: " + error.to_string());
            notices->lines.push_back(error.to_string());
        }
        engine->executor().post(*this);
    }
};

void report_content_problems(Engine& engine, const GameSetup& setup) {
    auto notices = std::make_shared<ContentNotices>();
    engine.services().provide(notices);
    engine.executor().post(
        CheckNextFile{&engine, std::make_shared<ContentCheck>(setup.assets), notices});
}

}  // namespace

bool start_game(Engine& engine, const GameSetup& setup, std::ostream& err) {
    engine.services().provide<PrefsStore>(setup.prefs);
    install_platform_services(engine, {.data_dir = setup.data_dir,
                                       .offline = setup.offline,
                                       .painter = setup.painter,
                                       .screen_density = setup.screen_density});
    std::vector<ContentError> errors = attach_content(engine, setup.assets);
    if (!errors.empty()) {
        for (const ContentError& error : errors)
            err << error.to_string() << "\n";
        return false;
    }
    const std::vector<std::string>& listed = engine.scenes().build_list();
    if (setup.scene.empty() && listed.empty()) {
        err << "lakerace: the build list names no scene to start\n";
        return false;
    }
    if (!setup.scene.empty() &&
        std::find(listed.begin(), listed.end(), setup.scene) == listed.end()) {
        err << fmt::format("lakerace: --scene \"{}\" is not in the build list, which has: {}\n",
                           setup.scene, fmt::join(listed, ", "));
        return false;
    }
    report_content_problems(engine, setup);
    const std::string& first = setup.scene.empty() ? listed.front() : setup.scene;
    if (first == scene_name::kRace) {
        // What the menu's championship and level 1 buttons store, so the race has its rivals,
        // intro and start as from the menu.
        setup.prefs->set_int(prefs_key::kMode, game_mode::kChampionship);
        setup.prefs->set_int(prefs_key::kLevel, 1);
    }
    // A scene that does not load says why in the log itself.
    return engine.scenes().load_now(first).ok();
}

}  // namespace lakerace
