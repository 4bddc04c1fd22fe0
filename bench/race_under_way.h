// The benchmarks' race: a championship level on the real content with the player's autopilot
// driving, run past the 10.5 s intro and the go sign until the field is spread out, or run
// whole.
#pragma once

#include <benchmark/benchmark.h>

#include <sstream>

#include "app/content_setup.h"
#include "app/game_types.h"
#include "app/headless_race.h"
#include "platform/core/type_registry.h"

namespace lakerace {

// Loads a championship level; false, with the reason given to the benchmark, when the race does
// not load.
inline bool load_race(HeadlessRace& race, int level, benchmark::State& state) {
    register_game_types(type_registry());
    std::ostringstream err;
    if (!race.load(default_content_dir(), level, 0, err)) {
        state.SkipWithError(err.str().c_str());
        return false;
    }
    return true;
}

inline bool start_race_under_way(HeadlessRace& race, int level, benchmark::State& state) {
    constexpr int kWarmUpFrames = 16 * 60;
    if (!load_race(race, level, state))
        return false;
    for (int i = 0; i < kWarmUpFrames; ++i)
        race.step();
    return true;
}

// The level from the intro to its end: won, lost, or given up after 15 minutes of game time.
inline bool run_whole_race(HeadlessRace& race, int level, benchmark::State& state) {
    constexpr double kGiveUpSeconds = 900.0;
    if (!load_race(race, level, state))
        return false;
    while (!race.won() && !race.lost() && race.now() < kGiveUpSeconds)
        race.step();
    return true;
}

}  // namespace lakerace
