// The benchmarks' race: a championship level on the real content, run past the 10.5 s intro and
// the go sign until the field is spread out, with the player's autopilot driving.
#pragma once

#include <benchmark/benchmark.h>

#include <sstream>

#include "app/content_setup.h"
#include "app/game_types.h"
#include "app/headless_race.h"
#include "platform/core/type_registry.h"

namespace lakerace {

// False, with the reason given to the benchmark, when the race does not load.
inline bool start_race_under_way(HeadlessRace& race, int level, benchmark::State& state) {
    constexpr int kWarmUpFrames = 16 * 60;
    register_game_types(type_registry());
    std::ostringstream err;
    if (!race.load(default_content_dir(), level, 0, err)) {
        state.SkipWithError(err.str().c_str());
        return false;
    }
    for (int i = 0; i < kWarmUpFrames; ++i)
        race.step();
    return true;
}

}  // namespace lakerace
