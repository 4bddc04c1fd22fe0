/*
 * Tests when physics steps and what bodies do as it steps. The first part counts steps: they come
 * at a fixed 60 per second of game time, whatever the frame length, up to a cap on long frames and
 * not at all while paused. The second part drops bodies and checks where they end up, on box and
 * mesh ground, with a child's collider, when switched to kinematic and back, and when code moves
 * their object.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/core/scene_object.h"
#include "platform/physics/mesh_collider.h"

namespace lakerace {
namespace {

using namespace testing;

class SteppingTest : public PhysicsFixture {};

// `frame` is the length of one frame in seconds, and `steps` the total expected over all `frames`
// of them.
struct FrameCase {
    const char* name;
    double frame;
    int frames;
    long steps;
};

class FixedStepTest : public SteppingTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FixedStepTest, StepsAtSixtyHertzWhateverTheFrameRate) {
    load([](Scene& scene) { add_floor(scene); });
    // Loading may already have run steps, so only the difference is compared.
    long before = physics_.step_count();
    frames(GetParam().frames, GetParam().frame);
    EXPECT_EQ(physics_.step_count() - before, GetParam().steps);
}

// Each row lasts one second in all and so needs 60 steps. At 120 frames a second a step is due
// only every other frame. In the uneven row a 0.025 s frame is worth 1.5 steps, so the left-over
// half must carry into the next frame; dropping it would give 40.
INSTANTIATE_TEST_SUITE_P(FrameRates, FixedStepTest,
                         ::testing::Values(FrameCase{"Sixty", 1.0 / 60.0, 60, 60},
                                           FrameCase{"HundredTwenty", 1.0 / 120.0, 120, 60},
                                           FrameCase{"Thirty", 1.0 / 30.0, 30, 60},
                                           FrameCase{"Uneven", 0.025, 40, 60}),
                         [](const auto& info) { return info.param.name; });

struct LongFrameCase {
    const char* name;
    double frame;      // real seconds
    double game_time;  // the game time it brings
    long steps;
};

class LongFrameTest : public SteppingTest, public ::testing::WithParamInterface<LongFrameCase> {};

TEST_P(LongFrameTest, PhysicsCatchesUpWithAllTheGameTimeALongFrameBrings) {
    load([](Scene& scene) { add_floor(scene); });
    const long steps = physics_.step_count();
    const double game_time = engine_.time().game_time();
    frame(GetParam().frame);
    // Game time and steps are checked together, so the cap has to limit both alike and physics
    // cannot fall behind the game clock.
    EXPECT_DOUBLE_EQ(engine_.time().game_time() - game_time, GetParam().game_time);
    EXPECT_EQ(physics_.step_count() - steps, GetParam().steps);
    // Nothing is owed afterwards: the next frame is an ordinary one.
    frame();
    // One more step exactly: steps still owed from the long frame would show up here as extra
    // ones.
    EXPECT_EQ(physics_.step_count() - steps, GetParam().steps + 1);
}

// A 0.2 s frame gives 0.2 x 60 = 12 steps. The cap allows 15, so the 3 s stall stops there as well
// instead of running 180.
INSTANTIATE_TEST_SUITE_P(
    Frames, LongFrameTest,
    ::testing::Values(LongFrameCase{"Slow", 0.2, 0.2, 12},
                      LongFrameCase{"AtTheCap", Time::kMaxGameDelta, Time::kMaxGameDelta, 15},
                      // A stall counts only the cap: the rest of it is never simulated.
                      LongFrameCase{"Stall", 3.0, Time::kMaxGameDelta, 15}),
    [](const auto& info) { return info.param.name; });

TEST_F(SteppingTest, PausedGameTimeStopsPhysicsAndResumingGoesOn) {
    RigidBody* body = nullptr;
    load([&](Scene& scene) { body = &add_body(scene, "Crate", {0.0f, 20.0f, 0.0f}, true); });
    frames(10);
    engine_.time().set_time_scale(0.0);
    // The crate is in mid-fall here, so any step taken during the pause would move it and break
    // the exact comparison below.
    glm::vec3 paused_at = body->object().world_position();
    long steps = physics_.step_count();
    run_for(2.0);
    EXPECT_EQ(physics_.step_count(), steps);
    EXPECT_EQ(body->object().world_position(), paused_at);

    engine_.time().set_time_scale(1.0);
    frames(10);
    // Even starting from rest, ten steps of fall cover about 0.15 m, so the 0.1 m margin is met
    // with or without the speed it had before the pause.
    EXPECT_LT(body->object().world_position().y, paused_at.y - 0.1f);
}

// `build` is a plain function pointer, so the lambdas in the table may not capture anything.
struct GroundCase {
    const char* name;
    void (*build)(Scene&);
};

class GroundTest : public SteppingTest, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(GroundTest, ABodyFallsAndComesToRestOnTheGround) {
    RigidBody* body = nullptr;
    load([&](Scene& scene) {
        GetParam().build(scene);
        body = &add_body(scene, "Crate", {3.0f, 4.0f, -2.0f}, true);
    });
    // Half a second of fall is about 1.2 m, which takes the crate from 4 to roughly 2.8: below 3
    // but still in the air.
    run_for(0.5);
    EXPECT_LT(body->object().world_position().y, 3.0f);  // the object follows its body
    run_for(2.5);
    glm::vec3 rest = body->object().world_position();
    EXPECT_NEAR(rest.y, 0.5f, 0.05f);
    // The wide margin allows the crate to shift a little as it lands; the height and the final
    // speed are held tightly.
    EXPECT_NEAR(rest.x, 3.0f, 1.0f);
    EXPECT_NEAR(glm::length(body->velocity()), 0.0f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Grounds, GroundTest,
    ::testing::Values(GroundCase{"Box", [](Scene& scene) { add_floor(scene); }},
                      GroundCase{"Mesh",
                                 [](Scene& scene) {
                                     auto& mesh =
                                         scene.create_object("Road").add_component<MeshCollider>();
                                     // The four corners of a flat square 100 m across at y = 0,
                                     // the same height as the top of the box floor, so both cases
                                     // expect the same resting height.
                                     mesh.vertices = {-50, 0, -50, 50,  0, -50,
                                                      50,  0, 50,  -50, 0, 50};
                                     // Two triangles share the diagonal from corner 0 to corner 2.
                                     // Both are wound so that their normals point up, towards the
                                     // falling crate.
                                     mesh.triangles = {0, 2, 1, 0, 3, 2};
                                 }}),
    [](const auto& info) { return info.param.name; });

TEST_F(SteppingTest, AColliderOnAChildObjectIsPartOfItsParentsBody) {
    SceneObject* car = nullptr;
    SceneObject* wheel = nullptr;
    load([&](Scene& scene) {
        add_floor(scene);
        car = &scene.create_object("Car");
        car->local().position = {0.0f, 5.0f, 0.0f};
        // The body sits on the car, which has no collider; the only volume is the wheel's box
        // below.
        car->add_component<RigidBody>();
        wheel = &car->add_child("Wheel");
        wheel->local().position = {0.0f, -1.0f, 0.0f};
        add_box(*wheel, glm::vec3(1.0f));
    });
    run_for(3.0);
    // The body has no volume of its own: it rests on its child's box, one metre below it.
    EXPECT_NEAR(wheel->world_position().y, 0.5f, 0.05f);
    EXPECT_NEAR(car->world_position().y, 1.5f, 0.05f);
}

TEST_F(SteppingTest, MadeKinematicABodyStopsAndStaysUntilSwitchedBack) {
    RigidBody* body = nullptr;
    load([&](Scene& scene) {
        add_floor(scene);
        body = &add_body(scene, "Crate", {0.0f, 30.0f, 0.0f}, true);
    });
    // After one second the crate has fallen about 5 m of its 30, so it is stopped in mid-air and
    // at speed, not while resting on the floor.
    run_for(1.0);
    body->set_kinematic(true);
    // Taken after the switch, since the exact comparison must not include movement from before it.
    glm::vec3 frozen = body->object().world_position();
    run_for(2.0);
    EXPECT_EQ(body->object().world_position(), frozen);
    EXPECT_EQ(body->velocity(), glm::vec3(0.0f));

    body->set_kinematic(false);
    // The speed from before the freeze is not given back, so the fall starts again from zero; half
    // a second of it is about 1.2 m, well over the margin below.
    EXPECT_EQ(body->velocity(), glm::vec3(0.0f));  // from rest
    run_for(0.5);
    EXPECT_LT(body->object().world_position().y, frozen.y - 0.5f);
}

TEST_F(SteppingTest, CodeThatTurnsOrMovesADynamicBodysObjectMovesTheBody) {
    RigidBody* body = nullptr;
    load([&](Scene& scene) {
        add_floor(scene);
        body = &add_body(scene, "Crate", {0.0f, 0.5f, 0.0f}, true);
    });
    // The crate already stands on the floor; this lets it settle, so later movement comes from the
    // two calls that follow.
    run_for(0.5);
    body->object().rotate(Axis::kY, -25.0f);
    body->object().set_world_position({4.0f, 0.5f, 0.0f});
    // Read back from the object right after the changes. If they did not reach the body, the
    // following steps would put the object back to the body's old place and turn.
    glm::quat turned = body->object().world_rotation();
    run_for(0.5);
    EXPECT_NEAR(body->object().world_position().x, 4.0f, 0.01f);
    // The dot product of two unit quaternions is 1 when they describe the same turn, so this
    // allows only a tiny drift.
    EXPECT_NEAR(glm::dot(body->object().world_rotation(), turned), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace lakerace
