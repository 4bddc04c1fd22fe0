// The cost of one whole frame of a championship race on the real lake circuit: the race
// controller, ranking, triggers, music switches and the physics of every car, with the
// player's autopilot driving. Measured after the intro, while all cars are racing.
#include <benchmark/benchmark.h>

#include "app/headless_race.h"
#include "race_under_way.h"

namespace lakerace {
namespace {

void BM_RaceFrame(benchmark::State& state) {
    HeadlessRace race;
    if (!start_race_under_way(race, static_cast<int>(state.range(0)), state))
        return;
    for (auto _ : state)
        race.step();
}
BENCHMARK(BM_RaceFrame)->Arg(1)->Arg(6)->Unit(benchmark::kMicrosecond)->Iterations(1200);

}  // namespace
}  // namespace lakerace
