// The peak memory (maximum resident set) of a headless level-6 race, intro to finish, with the
// real content. The figure is the whole process's, so this runs in a program of its own.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include "app/headless_race.h"
#include "race_under_way.h"

namespace lakerace {
namespace {

double max_resident_bytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) * 1024.0;  // Linux counts kilobytes
}

void BM_RaceMemory(benchmark::State& state) {
    const double before = max_resident_bytes();
    for (auto _ : state) {
        HeadlessRace race;
        if (!run_whole_race(race, static_cast<int>(state.range(0)), state))
            return;
    }
    using benchmark::Counter;
    state.counters["max_rss"] = Counter(max_resident_bytes(), Counter::kDefaults, Counter::kIs1024);
    state.counters["before_race"] = Counter(before, Counter::kDefaults, Counter::kIs1024);
}
BENCHMARK(BM_RaceMemory)->ArgName("level")->Arg(6)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lakerace
