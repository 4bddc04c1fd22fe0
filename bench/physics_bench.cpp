// The cost of one fixed physics step of a race: four computer cars driving round the oval,
// bumping on the grid at first, with checkpoint triggers spread round the track; and against
// the number of cars, 1 to 16 computer cars on the lake circuit of level 6 with all its ground,
// wall and triggers.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/headless_race.h"
#include "platform/core/code_scene_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/bullet_physics.h"
#include "platform/vehicle/car_ai_control.h"
#include "platform/vehicle/test_track.h"  // tests/platform/vehicle
#include "race/game_manager.h"
#include "race_under_way.h"

namespace lakerace {
namespace {

void BM_RaceStep(benchmark::State& state) {
    const int checkpoints = static_cast<int>(state.range(0));
    ScopedLogCapture quiet;
    FakeClock clock;
    Engine engine(clock);
    BulletPhysics& physics = BulletPhysics::install(engine);
    testing::Oval oval;
    auto source = std::make_unique<CodeSceneSource>();
    source->add_scene("race", [&](Scene& scene) {
        testing::add_ground(scene);
        testing::add_circuit(scene, "Circuit", oval);
        for (int i = 0; i < 4; ++i) {
            float behind = 4.0f + 5.0f * static_cast<float>(i);
            glm::vec3 side(0.0f, 0.0f, i % 2 == 0 ? 1.2f : -1.2f);
            SceneObject& car =
                testing::add_car(scene, "Car" + std::to_string(i), oval.point_at(-behind) + side,
                                 oval.direction_at(0.0f));
            car.add_component<CarAIControl>().paceFactor = 0.7f + 0.1f * static_cast<float>(i);
        }
        SceneObject& set = scene.create_object("Checkpoints");
        for (int i = 0; i < checkpoints; ++i) {
            float along = oval.length() * static_cast<float>(i) / static_cast<float>(checkpoints);
            SceneObject& gate = set.add_child("Checkpoint" + std::to_string(i));
            gate.local().position = oval.point_at(along) + glm::vec3(0.0f, 1.0f, 0.0f);
            gate.local().rotation = testing::heading_toward(oval.direction_at(along));
            auto& box = gate.add_component<BoxCollider>();
            box.size = {14.0f, 3.0f, 1.0f};
            box.isTrigger = true;
        }
    });
    engine.scenes().set_source(std::move(source));
    engine.scenes().set_build_list({"race"});
    if (!engine.scenes().load_now("race").ok()) {
        state.SkipWithError("the race scene did not load");
        return;
    }
    // Off the grid and up to pace before measuring.
    for (int i = 0; i < 300; ++i) {
        clock.advance(BulletPhysics::kStep);
        engine.run_frame();
    }
    for (auto _ : state)
        physics.advance(BulletPhysics::kStep);
}
BENCHMARK(BM_RaceStep)->Arg(0)->Arg(24)->ArgName("checkpoints")->Unit(benchmark::kMicrosecond);

// The race's own cars make way for `cars` computer cars on a grid two abreast where the player
// was, which then drive for five seconds before the measure.
void BM_CarCount(benchmark::State& state) {
    const int cars = static_cast<int>(state.range(0));
    HeadlessRace race;
    if (!start_race_under_way(race, 6, state))
        return;
    const CircuitRoute& route = race.autopilot()->route();
    const float start = race.autopilot()->progress().distance();
    Scene& scene = *race.engine().scenes().active();
    SceneObject* race_cars = scene.find("Cars");
    if (!race_cars) {
        state.SkipWithError("the race scene has no \"Cars\"");
        return;
    }
    race_cars->set_active(false);
    for (int i = 0; i < cars; ++i) {
        const float along = start - 8.0f * static_cast<float>(i / 2);
        const glm::vec3 ahead = route.direction_at(along);
        const glm::vec3 side = glm::normalize(glm::cross(ahead, glm::vec3(0.0f, 1.0f, 0.0f)));
        const glm::vec3 at = route.point_at(along) + side * (i % 2 == 0 ? 2.0f : -2.0f);
        SceneObject& car = testing::add_car(scene, "Bench Car " + std::to_string(i), at, ahead);
        car.add_component<CarAIControl>().paceFactor = 0.8f + 0.05f * static_cast<float>(i % 4);
    }
    for (int i = 0; i < 300; ++i)
        race.step();
    BulletPhysics& physics = *BulletPhysics::of(race.engine());
    for (auto _ : state)
        physics.advance(BulletPhysics::kStep);
    state.counters["per_car"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * cars,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CarCount)
    ->ArgName("cars")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(16)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lakerace
