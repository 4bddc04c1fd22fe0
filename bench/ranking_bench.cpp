// How often the race shows the player the wrong place: a level 1 race in which the player's
// autopilot and car 1 start side by side and drive at nearly the same pace, so they run close
// together all race. Each frame the shown place is compared with the true order (the distance
// each car has driven round the circuit). The figures: seconds it was wrong per race, and of
// those the seconds while the cars were further apart than one position checkpoint gap.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/content_setup.h"
#include "app/game_types.h"
#include "app/platform_services.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/prefs/memory_prefs_store.h"
#include "platform/ui/text_label.h"
#include "platform/vehicle/car_ai_control.h"
#include "race/game_manager.h"
#include "race/manage_position_car.h"
#include "state/names.h"

namespace lakerace {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kRaceLimit = 200.0;
// Car 1 stands this far to the player's left on the grid, level with it.
constexpr float kAbreast = 5.0f;
// The spacing of the circuit's position checkpoints, metres.
constexpr float kCheckpointGap = 20.0f;

bool shown(const Handle<SceneObject>& object) {
    return object && object->active_in_hierarchy();
}

void BM_RankingError(benchmark::State& state) {
    const double pace_gap = static_cast<double>(state.range(0)) / 100.0;
    ScopedLogCapture quiet;
    register_game_types(type_registry());
    double wrong_seconds = 0.0;
    double wrong_apart_seconds = 0.0;
    double raced_seconds = 0.0;
    for (auto _ : state) {
        auto prefs = std::make_shared<MemoryPrefsStore>();
        prefs->set_int(prefs_key::kMode, game_mode::kChampionship);
        prefs->set_int(prefs_key::kLevel, 1);
        FakeClock clock;
        Engine engine(clock);
        engine.services().provide<PrefsStore>(prefs);
        install_platform_services(engine, {.data_dir = {}, .offline = true});
        if (!attach_content(engine, default_content_dir()).empty() ||
            !engine.scenes().load_now(scene_name::kRace).ok()) {
            state.SkipWithError("the race scene did not load");
            return;
        }
        auto frame = [&] {
            clock.advance(kFrame);
            engine.run_frame();
        };
        frame();
        GameManager* race = engine.scenes().find_component<GameManager>();
        const ManagePositionCar* ranking = engine.scenes().find_component<ManagePositionCar>();
        SceneObject& player = *race->GetplayerCar;
        SceneObject& rival = *race->Lap1Car1Race;
        auto* autopilot = player.get_component<CarAIControl>();
        auto* driver = rival.get_component<CarAIControl>();
        const glm::vec3 left = player.world_rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
        rival.set_world_position(player.world_position() + left * kAbreast);
        rival.set_world_rotation(player.world_rotation());
        driver->paceFactor = autopilot->paceFactor - static_cast<float>(pace_gap);

        bool racing = false;
        while (engine.time().game_time() < kRaceLimit && !shown(race->gameWin) &&
               !shown(race->failedpanel)) {
            frame();
            if (!racing && shown(race->drivecamera)) {
                autopilot->set_enabled(true);
                racing = true;
            }
            const std::string place = ranking->curentposition->text;
            if (!racing || place == "-")
                continue;
            const float lead = autopilot->progress().travelled() - driver->progress().travelled();
            raced_seconds += kFrame;
            if (place != (lead >= 0.0f ? "1" : "2")) {
                wrong_seconds += kFrame;
                if (std::abs(lead) > kCheckpointGap)
                    wrong_apart_seconds += kFrame;
            }
        }
    }
    const double races = static_cast<double>(state.iterations());
    state.counters["wrong_place_s"] = wrong_seconds / races;
    state.counters["wrong_apart_s"] = wrong_apart_seconds / races;
    state.counters["raced_s"] = raced_seconds / races;
}
// The rival's pace below the player's autopilot, in hundredths.
BENCHMARK(BM_RankingError)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace lakerace
