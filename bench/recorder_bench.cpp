// The race recorder behind the replay: what recording costs a frame (the four cars' poses of a
// level-6 race under way, sampled at the pose track's rate), and what a whole level-6 race's
// recording holds once the race is over.
#include <benchmark/benchmark.h>

#include "app/headless_race.h"
#include "platform/core/scene_manager.h"
#include "race_under_way.h"
#include "trial/race_recorder.h"

namespace lakerace {
namespace {

constexpr double kFrame = 1.0 / 60.0;

RaceRecorder* recorder_of(HeadlessRace& race, benchmark::State& state) {
    auto* recorder = race.engine().scenes().find_component<RaceRecorder>();
    if (!recorder)
        state.SkipWithError("the race scene has no RaceRecorder");
    return recorder;
}

// One frame's recording, as many frames as a level-6 race lasts (about 5.5 minutes).
void BM_RecorderFrame(benchmark::State& state) {
    HeadlessRace race;
    if (!start_race_under_way(race, 6, state))
        return;
    RaceRecorder* recorder = recorder_of(race, state);
    if (!recorder)
        return;
    for (auto _ : state)
        recorder->record(kFrame);
    state.counters["recorded_bytes"] =
        benchmark::Counter(static_cast<double>(recorder->bytes()), benchmark::Counter::kDefaults,
                           benchmark::Counter::kIs1024);
}
BENCHMARK(BM_RecorderFrame)->Iterations(20000)->Unit(benchmark::kMicrosecond);

// A whole level-6 race as the game records it, intro to finish.
void BM_RecordedRace(benchmark::State& state) {
    for (auto _ : state) {
        HeadlessRace race;
        if (!run_whole_race(race, 6, state))
            return;
        RaceRecorder* recorder = recorder_of(race, state);
        if (!recorder)
            return;
        state.counters["race_seconds"] = recorder->duration();
        state.counters["recorded_bytes"] =
            benchmark::Counter(static_cast<double>(recorder->bytes()),
                               benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
    }
}
BENCHMARK(BM_RecordedRace)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lakerace
