#include "app/demo_race.h"

#include <memory>
#include <string>

#include <fmt/format.h>

#include "app/content_setup.h"
#include "app/platform_services.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/memory_prefs_store.h"
#include "platform/ui/text_label.h"
#include "platform/vehicle/car_ai_control.h"
#include "race/game_manager.h"
#include "race/manage_position_car.h"
#include "state/names.h"

namespace lakerace {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

bool shown(const Handle<SceneObject>& object) {
    return object && object->active_in_hierarchy();
}

// What the player sees of the race: the lap stage on show and the place label.
struct RaceView {
    std::string stage;
    std::string place;

    static RaceView of(const GameManager& race, const ManagePositionCar* ranking) {
        const std::pair<const Handle<SceneObject>*, const char*> stages[] = {
            {&race.startLap, "lap 1"},         {&race.firstlap, "lap 2"},
            {&race.Secondlap, "lap 3"},        {&race.thirdlap, "lap 4"},
            {&race.fourthlap, "lap 5"},        {&race.fifthlap, "lap 6"},
            {&race.finishLap, "final stretch"}};
        RaceView view;
        for (const auto& [object, name] : stages) {
            if (shown(*object))
                view.stage = name;
        }
        if (ranking && ranking->curentposition)
            view.place = ranking->curentposition->text;
        return view;
    }
};

}  // namespace

int run_demo_race(const std::filesystem::path& content_root, const DemoRaceOptions& options,
                  std::ostream& out, std::ostream& err) {
    // The race's own debug lines (a line per position pass) are kept out of the demo's output.
    ScopedLogCapture log;
    auto prefs = std::make_shared<MemoryPrefsStore>();
    prefs->set_int(prefs_key::kMode, game_mode::kChampionship);
    prefs->set_int(prefs_key::kLevel, options.level);

    FakeClock clock;
    Engine engine(clock);
    engine.services().provide<PrefsStore>(prefs);
    install_platform_services(engine, {.data_dir = {}, .offline = true});
    for (const ContentError& error : attach_content(engine, content_root)) {
        err << error.to_string() << "\n";
        return 1;
    }
    if (!engine.scenes().load_now(scene_name::kRace).ok()) {
        for (const LogLine& line : log.sink().lines())
            err << line.text << "\n";
        return 1;
    }
    GameManager* race = engine.scenes().find_component<GameManager>();
    if (!race) {
        err << "lakerace demo: the race scene has no GameManager\n";
        return 1;
    }
    const ManagePositionCar* ranking = engine.scenes().find_component<ManagePositionCar>();
    out << fmt::format("demo race: championship level {}, the autopilot drives\n", options.level);

    bool autopilot_on = false;
    RaceView last;
    while (engine.time().game_time() < options.time_limit_seconds) {
        clock.advance(kFrameSeconds);
        engine.run_frame();
        const double now = engine.time().game_time();
        if (!autopilot_on && shown(race->drivecamera)) {
            CarAIControl* autopilot =
                race->GetplayerCar ? race->GetplayerCar->get_component<CarAIControl>() : nullptr;
            if (!autopilot) {
                err << "lakerace demo: the player's car has no CarAIControl to drive it\n";
                return 1;
            }
            autopilot->set_enabled(true);
            autopilot_on = true;
            out << fmt::format("{:6.1f} s  go\n", now);
        }
        RaceView view = RaceView::of(*race, ranking);
        if (view.stage != last.stage || view.place != last.place) {
            out << fmt::format("{:6.1f} s  {}, place {}\n", now, view.stage,
                               view.place.empty() ? "-" : view.place);
            last = view;
        }
        if (shown(race->levelcompletepanel)) {
            out << fmt::format("{:6.1f} s  level {} won\n", now, options.level);
            return 0;
        }
        if (shown(race->failedpanel)) {
            out << fmt::format("{:6.1f} s  level {} lost: the computer cars finished first\n", now,
                               options.level);
            return 0;
        }
    }
    err << fmt::format("lakerace demo: the race had not ended after {} s of game time\n",
                       options.time_limit_seconds);
    return 1;
}

}  // namespace lakerace
