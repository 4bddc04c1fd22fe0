// The SQLite prefs store's latency as the game feels it: a durable write (on disk when set
// returns) and a read, each as the median and the 99th percentile over many, in a fresh file
// in the temporary directory.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/sqlite_prefs_store.h"

namespace lakerace {
namespace {

constexpr int kKeys = 64;  // about as many as a played game saves

// A data directory of its own, removed afterwards.
class ScratchDir {
  public:
    ScratchDir()
        : path_(std::filesystem::temp_directory_path() /
                ("lakerace-prefs-bench-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(path_);
    }
    ~ScratchDir() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

std::vector<std::string> keys() {
    std::vector<std::string> names;
    for (int i = 0; i < kKeys; ++i)
        names.push_back("BestLap" + std::to_string(i));
    return names;
}

// The median and 99th percentile of `seconds`, shown with an SI prefix ("12u" is 12 µs).
void report(benchmark::State& state, std::vector<double> seconds) {
    if (seconds.empty())
        return;
    std::sort(seconds.begin(), seconds.end());
    auto at = [&](double share) {
        return seconds[std::min(seconds.size() - 1, static_cast<size_t>(share * seconds.size()))];
    };
    state.counters["median"] = benchmark::Counter(at(0.5));
    state.counters["p99"] = benchmark::Counter(at(0.99));
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_PrefsWrite(benchmark::State& state) {
    ScopedLogCapture quiet;
    ScratchDir dir;
    SqlitePrefsStore prefs(dir.path());
    const std::vector<std::string> names = keys();
    std::vector<double> seconds;
    int value = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        prefs.set_int(names[static_cast<size_t>(value % kKeys)], value);
        seconds.push_back(seconds_since(start));
        ++value;
    }
    if (!prefs.save_problem().empty())
        state.SkipWithError(prefs.save_problem().c_str());
    report(state, std::move(seconds));
}
BENCHMARK(BM_PrefsWrite)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// Reads are timed 64 at a time, one of each key, as one read is too short for the clock.
void BM_PrefsRead(benchmark::State& state) {
    ScopedLogCapture quiet;
    ScratchDir dir;
    SqlitePrefsStore prefs(dir.path());
    const std::vector<std::string> names = keys();
    for (int i = 0; i < kKeys; ++i)
        prefs.set_int(names[static_cast<size_t>(i)], i);
    std::vector<double> seconds;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (const std::string& name : names)
            benchmark::DoNotOptimize(prefs.get_int(name));
        seconds.push_back(seconds_since(start) / kKeys);
    }
    report(state, std::move(seconds));
}
BENCHMARK(BM_PrefsRead)->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lakerace
