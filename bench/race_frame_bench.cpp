// The cost of one whole frame of a championship race on the real lake circuit: the race
// controller, ranking, triggers, music switches and the physics of every car, with the
// player's autopilot driving. Measured after the intro, while all cars are racing.
#include <benchmark/benchmark.h>

#include <sstream>

#include "app/content_setup.h"
#include "app/game_types.h"
#include "app/headless_race.h"
#include "platform/core/type_registry.h"

namespace lakerace {
namespace {

// Past the 10.5 s intro and the go sign, with the field spread out.
constexpr int kWarmUpFrames = 16 * 60;

void BM_RaceFrame(benchmark::State& state) {
    register_game_types(type_registry());
    HeadlessRace race;
    std::ostringstream err;
    if (!race.load(default_content_dir(), static_cast<int>(state.range(0)), 0, err)) {
        state.SkipWithError(err.str().c_str());
        return;
    }
    for (int i = 0; i < kWarmUpFrames; ++i)
        race.step();
    for (auto _ : state)
        race.step();
}
BENCHMARK(BM_RaceFrame)->Arg(1)->Arg(6)->Unit(benchmark::kMicrosecond)->Iterations(1200);

}  // namespace
}  // namespace lakerace
