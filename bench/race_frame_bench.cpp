// The cost of one whole frame of a championship race on the real lake circuit: the race
// controller, ranking, triggers, music switches and the physics of every car, with the
// player's autopilot driving. Measured after the intro, while all cars are racing.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/content_setup.h"
#include "app/game_types.h"
#include "app/platform_services.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/prefs/memory_prefs_store.h"
#include "platform/vehicle/car_ai_control.h"
#include "race/game_manager.h"
#include "state/names.h"

namespace lakerace {
namespace {

constexpr double kFrame = 1.0 / 60.0;
// Past the 10.5 s intro and the go sign, with the field spread out.
constexpr int kWarmUpFrames = 16 * 60;

void BM_RaceFrame(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    ScopedLogCapture quiet;
    register_game_types(type_registry());
    auto prefs = std::make_shared<MemoryPrefsStore>();
    prefs->set_int(prefs_key::kMode, game_mode::kChampionship);
    prefs->set_int(prefs_key::kLevel, level);
    FakeClock clock;
    Engine engine(clock);
    engine.services().provide<PrefsStore>(prefs);
    install_platform_services(engine, {.data_dir = {}, .offline = true});
    if (!attach_content(engine, default_content_dir()).empty() ||
        !engine.scenes().load_now(scene_name::kRace).ok()) {
        state.SkipWithError("the race scene did not load");
        return;
    }
    GameManager* race = engine.scenes().find_component<GameManager>();
    auto frame = [&] {
        clock.advance(kFrame);
        engine.run_frame();
    };
    for (int i = 0; i < kWarmUpFrames; ++i) {
        frame();
        if (race->drivecamera && race->drivecamera->active_in_hierarchy())
            race->GetplayerCar->get_component<CarAIControl>()->set_enabled(true);
    }
    for (auto _ : state)
        frame();
}
BENCHMARK(BM_RaceFrame)->Arg(1)->Arg(6)->Unit(benchmark::kMicrosecond)->Iterations(1200);

}  // namespace
}  // namespace lakerace
