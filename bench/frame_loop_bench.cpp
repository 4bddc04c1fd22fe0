// The frame loop's own cost: the every-frame call of an empty component (10,000 of them, flat
// and nested ten deep), and a whole level-6 race frame with its physics left out, so what is
// measured is the runtime and the race components; and a whole race as a multiple of real time.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/headless_race.h"
#include "platform/core/code_scene_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "race_under_way.h"

namespace lakerace {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kComponents = 10000;

class EmptyUpdate final : public Component {
  protected:
    void on_update() override { benchmark::DoNotOptimize(this); }
};

// 10,000 objects with one EmptyUpdate each: all roots (depth 1), or chains `depth` deep.
void BM_ComponentCall(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    FakeClock clock;
    Engine engine(clock);
    auto source = std::make_unique<CodeSceneSource>();
    source->add_scene("flat", [depth](Scene& scene) {
        for (int chain = 0; chain < kComponents / depth; ++chain) {
            SceneObject* object = &scene.create_object("root");
            object->add_component<EmptyUpdate>();
            for (int level = 1; level < depth; ++level) {
                object = &object->add_child("child");
                object->add_component<EmptyUpdate>();
            }
        }
    });
    engine.scenes().set_source(std::move(source));
    engine.scenes().set_build_list({"flat"});
    if (!engine.scenes().load_now("flat").ok()) {
        state.SkipWithError("the scene did not load");
        return;
    }
    for (int i = 0; i < 3; ++i) {
        clock.advance(kFrame);
        engine.run_frame();
    }
    for (auto _ : state) {
        clock.advance(kFrame);
        engine.run_frame();
    }
    // Seconds per component call, shown with an SI prefix ("20n" is 20 ns).
    state.counters["per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kComponents,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ComponentCall)->ArgName("depth")->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_RaceFrameWithoutPhysics(benchmark::State& state) {
    HeadlessRace race;
    if (!start_race_under_way(race, static_cast<int>(state.range(0)), state))
        return;
    race.engine().set_physics(nullptr);
    for (auto _ : state)
        race.step();
}
BENCHMARK(BM_RaceFrameWithoutPhysics)->ArgName("level")->Arg(6)->Unit(benchmark::kMicrosecond);

// A whole level-6 race, intro to finish, physics and all: its game time over the time it took,
// the multiple of real time the game simulates at headless.
void BM_WholeRace(benchmark::State& state) {
    for (auto _ : state) {
        HeadlessRace race;
        if (!run_whole_race(race, static_cast<int>(state.range(0)), state))
            return;
        state.counters["times_real_time"] =
            benchmark::Counter(race.now(), benchmark::Counter::kIsRate);
    }
}
BENCHMARK(BM_WholeRace)->ArgName("level")->Arg(6)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lakerace
