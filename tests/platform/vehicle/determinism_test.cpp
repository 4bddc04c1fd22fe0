/*
 * Runs the same scripted race twice and demands identical results, so that any dependence on wall
 * time, leftover state or unordered work shows up as a difference. run_race() builds an engine, a
 * clock and a scene of its own, steps them frame by frame and copies the outcome into a RaceRecord
 * before they are destroyed. The test then compares the two records and checks that enough
 * happened for the match to mean something.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/core/code_scene_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/bullet_physics.h"
#include "platform/physics/physics_types.h"
#include "platform/vehicle/car_ai_control.h"
#include "platform/vehicle/car_user_control.h"
#include "platform/vehicle/drive_input.h"
#include "platform/vehicle/vehicle_types.h"
#include "test_track.h"

namespace lakerace {
namespace {

using namespace testing;

// Counts the entries into the trigger on its object.
class EntryCounter : public Component {
  public:
    int entries = 0;

  protected:
    void on_trigger_enter(SceneObject&) override { ++entries; }
};

struct CarState {
    glm::vec3 position;
    glm::quat rotation;
    // Holds -1 for the player's car, which has no CarAIControl to count its laps.
    int laps;
};

// One race from a fresh engine: three computer cars and a player whose input follows a fixed
// script, bumping into each other on a crowded grid, with a checkpoint across the track.
struct RaceRecord {
    std::vector<CarState> cars;
    int checkpoint_entries = 0;
};

RaceRecord run_race(int frames) {
    ScopedLogCapture log;
    FakeClock clock;
    Engine engine(clock);
    BulletPhysics::install(engine);
    register_physics_types(type_registry());
    register_vehicle_types(type_registry());
    auto input = std::make_shared<DriveInput>();
    engine.services().provide(input);

    Oval oval;
    std::vector<SceneObject*> cars;
    EntryCounter* checkpoint = nullptr;
    auto source = std::make_unique<CodeSceneSource>();
    // The builder captures by reference and fills in the car and checkpoint pointers while
    // load_now() runs, so they can be used only after the load and while this engine lives.
    source->add_scene("race", [&](Scene& scene) {
        add_ground(scene);
        add_circuit(scene, "Circuit", oval);
        const float grid[] = {4.0f, 8.0f, 12.0f, 16.0f};
        for (int i = 0; i < 4; ++i) {
            // Rows are 4 m apart and the cars alternate 1.2 m to either side, which leaves little
            // room between neighbours.
            glm::vec3 side = glm::vec3(0.0f, 0.0f, i % 2 == 0 ? 1.2f : -1.2f);
            SceneObject& car = add_car(scene, "Car" + std::to_string(i),
                                       oval.point_at(-grid[i]) + side, oval.direction_at(0.0f));
            if (i == 0) {
                car.add_component<CarUserControl>();
            } else {
                // Cars 1, 2 and 3 get 0.8, 0.9 and 1.0, so the unequal paces make them close up
                // and meet.
                car.add_component<CarAIControl>().paceFactor = 0.7f + 0.1f * static_cast<float>(i);
            }
            cars.push_back(&car);
        }
        SceneObject& gate = scene.create_object("Checkpoint");
        gate.local().position = oval.point_at(60.0f) + glm::vec3(0.0f, 1.0f, 0.0f);
        auto& box = gate.add_component<BoxCollider>();
        box.size = {12.0f, 3.0f, 12.0f};
        box.isTrigger = true;
        checkpoint = &gate.add_component<EntryCounter>();
    });
    engine.scenes().set_source(std::move(source));
    engine.scenes().set_build_list({"race"});
    EXPECT_TRUE(engine.scenes().load_now("race").ok());

    for (int i = 0; i < frames; ++i) {
        // Four seconds of full throttle, then one second of half reverse. The steering below
        // repeats about every 314 frames rather than 300, so the two drift against each other.
        input->throttle = i % 300 < 240 ? 1.0f : -0.5f;
        input->steer = 0.6f * std::sin(static_cast<float>(i) * 0.02f);
        // The frame length comes from this clock alone, so a slow machine steps the race by the
        // same 1/60 s.
        clock.advance(1.0 / 60.0);
        engine.run_frame();
    }
    RaceRecord record;
    for (SceneObject* car : cars) {
        auto* ai = car->get_component<CarAIControl>();
        record.cars.push_back(
            {car->world_position(), car->world_rotation(), ai ? ai->lap_count() : -1});
    }
    record.checkpoint_entries = checkpoint->entries;
    return record;
}

// The comparisons are exact, without tolerance: a rounding difference in one step would grow
// through the collisions over these 40 s.
TEST(DeterminismTest, TheSameScriptedRaceEndsTheSameToTheLastBit) {
    constexpr int kFrames = 60 * 40;
    RaceRecord first = run_race(kFrames);
    RaceRecord second = run_race(kFrames);
    // Has to stop the test on a mismatch, because the loop indexes both lists by the first one's
    // size.
    ASSERT_EQ(first.cars.size(), second.cars.size());
    for (size_t i = 0; i < first.cars.size(); ++i) {
        EXPECT_EQ(first.cars[i].position, second.cars[i].position) << "car " << i;
        EXPECT_EQ(first.cars[i].rotation, second.cars[i].rotation) << "car " << i;
        EXPECT_EQ(first.cars[i].laps, second.cars[i].laps) << "car " << i;
    }
    EXPECT_EQ(first.checkpoint_entries, second.checkpoint_entries);
    // The race did happen: the computer cars went round and through the checkpoint.
    EXPECT_GE(first.cars[3].laps, 2);
    EXPECT_GE(first.checkpoint_entries, 6);
}

}  // namespace
}  // namespace lakerace
