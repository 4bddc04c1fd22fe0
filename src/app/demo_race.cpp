/*
 * Steps a headless race driven by the autopilot and prints a timed line whenever the stage or
 * place on show changes, until the level is won, lost or out of time. A win and a loss both return
 * 0; 1 means the race did not start or did not end.
 */
#include "app/demo_race.h"

#include <string>

#include <fmt/format.h>

#include "app/headless_race.h"
#include "platform/ui/text_label.h"
#include "platform/vehicle/car_ai_control.h"
#include "race/game_manager.h"
#include "race/manage_position_car.h"

namespace lakerace {

namespace {

bool shown(const Handle<SceneObject>& object) {
    return object && object->active_in_hierarchy();
}

// What the player sees of the race: the lap stage on show and the place label.
struct RaceView {
    std::string stage;
    std::string place;

    static RaceView of(const GameManager& race, const ManagePositionCar* ranking) {
        // The object names run one behind the labels: startLap stands for lap 1, so firstlap is
        // reported as lap 2 and fifthlap as lap 6.
        const std::pair<const Handle<SceneObject>*, const char*> stages[] = {
            {&race.startLap, "lap 1"},         {&race.firstlap, "lap 2"},
            {&race.Secondlap, "lap 3"},        {&race.thirdlap, "lap 4"},
            {&race.fourthlap, "lap 5"},        {&race.fifthlap, "lap 6"},
            {&race.finishLap, "final stretch"}};
        RaceView view;
        // The loop does not stop at a match, so if several stage objects are shown the last in the
        // table wins; with none shown the stage stays empty.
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
    HeadlessRace headless;
    if (!headless.load(content_root, options.level, 0, err)) {
        err << "lakerace demo: the race could not start\n";
        return 1;
    }
    // The demo shows the autopilot at its best, which wins every level; the race lab tries the
    // lesser skills.
    headless.autopilot()->paceFactor = 1.0f;
    const GameManager& race = headless.race();
    // May be null; the view's place then stays empty and is printed as "-".
    const ManagePositionCar* ranking =
        headless.engine().scenes().find_component<ManagePositionCar>();
    out << fmt::format("demo race: championship level {}, the autopilot drives\n", options.level);

    // Starts out empty, so the first view with a stage or a place counts as a change and is
    // printed.
    RaceView last;
    bool went = false;
    // The limit is tested before a step, so the last step may reach or pass it and a result in
    // that step still counts.
    while (headless.now() < options.time_limit_seconds) {
        headless.step();
        const double now = headless.now();
        if (!went && headless.driving()) {
            out << fmt::format("{:6.1f} s  go\n", now);
            went = true;
        }
        RaceView view = RaceView::of(race, ranking);
        if (view.stage != last.stage || view.place != last.place) {
            out << fmt::format("{:6.1f} s  {}, place {}\n", now, view.stage,
                               view.place.empty() ? "-" : view.place);
            last = view;
        }
        // The win is tested before the loss, so a step in which both hold is reported as won.
        if (shown(race.levelcompletepanel)) {
            out << fmt::format("{:6.1f} s  level {} won\n", now, options.level);
            return 0;
        }
        if (headless.lost()) {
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
