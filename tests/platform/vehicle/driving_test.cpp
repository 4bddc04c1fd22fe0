/*
 * Drives a simulated car over flat ground and checks the outcome: speed, stopping distance,
 * turning, wheel contact, trigger entries and slides. A test loads a scene, through load_car when
 * it wants a car at rest at the origin, then gives inputs and steps frames before reading the car
 * back. Inputs come straight from car_->move, or from a shared DriveInput once CarUserControl is
 * on the car. What move was given stays in force until it is called again, so a run can go on
 * under throttle without further calls.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/settings.h"
#include "platform/physics/box_collider.h"
#include "platform/vehicle/car_tuning.h"
#include "platform/vehicle/car_user_control.h"
#include "platform/physics/physics_fixture.h"
#include "platform/vehicle/drive_input.h"
#include "vehicle_fixture.h"

namespace lakerace {
namespace {

using namespace testing;
using ::testing::ElementsAre;

// One car on open ground at the origin, facing +Z.
class DrivingTest : public VehicleFixture {
  protected:
    // `more` runs while the scene is still being built, after the car exists, so it can add
    // scenery or hang children on car_object_. Each call loads a scene afresh and points
    // car_object_ and car_ at the new car, so pointers taken before a second call must not be
    // kept.
    void load_car(const std::function<void(Scene&)>& more = {}) {
        load([&](Scene& scene) {
            add_ground(scene);
            car_object_ = &add_car(scene, "Car", glm::vec3(0.0f));
            car_ = car_object_->get_component<CarController>();
            // The default argument is an empty std::function, and calling one throws.
            if (more)
                more(scene);
        });
        run_for(0.5);  // settles on its springs
    }
    // Runs with the inputs held until the car's speed passes `speed` (or 20 s pass).
    void drive_until_faster_than(float speed, float steer = 0.0f) {
        // Speed is read before each frame, so the car ends slightly past `speed`; callers that
        // need the exact value read it again. The loop leaves its last input, full throttle, held.
        for (int i = 0; i < 1200 && car_->speed() < speed; ++i) {
            car_->move(steer, 1.0f, 0.0f);
            frame();
        }
    }

    // Both point into the loaded scene, which owns the objects. Tests that call load themselves
    // must fill them in before using them.
    SceneObject* car_object_ = nullptr;
    CarController* car_ = nullptr;
};

struct TuningCase {
    const char* name;
    double top_speed;
    double acceleration;
};

class TuningTest : public DrivingTest, public ::testing::WithParamInterface<TuningCase> {};

TEST_P(TuningTest, FullThrottleReachesTheTopSpeedSetInContentAndHoldsIt) {
    load_car();
    // Set by field name, as a scene file sets them.
    const TypeInfo* info = type_registry().find("CarController");
    // A wrong field name or type ends the test here instead of letting it measure the default
    // tuning.
    ASSERT_TRUE(info->find_field("topSpeed")->set(car_, GetParam().top_speed));
    ASSERT_TRUE(info->find_field("acceleration")->set(car_, GetParam().acceleration));
    car_->move(0.0f, 1.0f, 0.0f);
    run_for(1.0);
    // From rest, one second at a steady rate gives a speed equal to the acceleration: about 6 m/s
    // for Standard, with 10% allowed.
    EXPECT_NEAR(car_->speed(), GetParam().acceleration, GetParam().acceleration * 0.1);

    // Time to reach the top plus a 2 s margin: Standard needs 25 / 6, about 4.2 s, so it runs 6.2
    // s more.
    run_for(GetParam().top_speed / GetParam().acceleration + 2.0);
    float top = static_cast<float>(GetParam().top_speed);
    EXPECT_NEAR(car_->speed(), top, top * 0.02f);
    // The second reading three seconds later catches a speed that creeps past the limit or sags
    // below it.
    run_for(3.0);
    EXPECT_NEAR(car_->speed(), top, top * 0.02f);
    EXPECT_EQ(car_->wheels_on_ground(), 4);
}

INSTANTIATE_TEST_SUITE_P(Cars, TuningTest,
                         ::testing::Values(TuningCase{"Slow", 12.0, 4.0},
                                           TuningCase{"Standard", 25.0, 6.0},
                                           TuningCase{"Fast", 40.0, 9.0}),
                         [](const auto& info) { return info.param.name; });

TEST_F(DrivingTest, MadeKinematicTheCarStopsWhereItIsAndStaysThere) {
    load_car();
    drive_until_faster_than(15.0f);
    RigidBody& body = *car_->body();
    body.set_kinematic(true);
    // Taken before another frame runs, so even one step of leftover motion would break the exact
    // comparisons below.
    glm::vec3 frozen = car_object_->world_position();
    glm::quat turned = car_object_->world_rotation();
    run_for(3.0);  // the throttle is still held
    EXPECT_EQ(car_->speed(), 0.0f);
    EXPECT_EQ(car_object_->world_position(), frozen);
    EXPECT_EQ(car_object_->world_rotation(), turned);

    // No new move call is made: the throttle held since before the freeze has to pull the car away
    // from rest again.
    body.set_kinematic(false);
    run_for(2.0);
    EXPECT_GT(car_->speed(), 8.0f);
}

TEST_F(DrivingTest, BrakingStopsTheCarWithinItsBrakingDistance) {
    load_car();
    drive_until_faster_than(20.0f);
    float from = car_->speed();
    float start = car_object_->world_position().z;
    car_->move(0.0f, 0.0f, 1.0f);
    run_for(4.0);
    // Distance to stop at a steady deceleration, v² / 2a: from 20 m/s at 10 m/s² it would be 20 m.
    // It uses the measured speed because the drive overshoots 20 a little.
    float stopping = from * from / (2.0f * car_->braking);
    EXPECT_NEAR(car_->speed(), 0.0f, 0.05f);
    EXPECT_NEAR(car_object_->world_position().z - start, stopping, stopping * 0.1f);
}

TEST_F(DrivingTest, ReverseIsSlowerThanForward) {
    load_car();
    car_->move(0.0f, -1.0f, 0.0f);
    run_for(10.0);
    // Speed is signed along the car's heading, so reversing reads negative, and its limit is a
    // third of topSpeed.
    EXPECT_NEAR(car_->speed(), -car_->topSpeed / 3.0f, 0.5f);
    EXPECT_LT(car_object_->world_position().z, -20.0f);
}

class SteeringTest : public DrivingTest, public ::testing::WithParamInterface<float> {};

TEST_P(SteeringTest, SteeringTurnsTheCarToThatSide) {
    load_car();
    drive_until_faster_than(10.0f);
    glm::vec3 before = car_->forward();
    car_->move(GetParam(), 1.0f, 0.0f);
    run_for(1.0);
    // The car's right is -X with +Z ahead and +Y up: a right turn swings forward toward -X.
    glm::vec3 right = glm::cross(before, glm::vec3(0.0f, 1.0f, 0.0f));
    float turned = glm::dot(car_->forward(), right);
    // `turned` is the sine of the angle swung to the right, negative for a left turn. Multiplying
    // by the steer of 1 or -1 makes both cases positive, and 0.3 asks for at least some 17
    // degrees.
    EXPECT_GT(turned * GetParam(), 0.3f);
    EXPECT_EQ(car_->wheels_on_ground(), 4);
}

INSTANTIATE_TEST_SUITE_P(Sides, SteeringTest, ::testing::Values(1.0f, -1.0f),
                         [](const auto& info) { return info.param > 0 ? "Right" : "Left"; });

struct FootingCase {
    const char* name;
    bool trigger;
    bool body;
    int wheels_on_ground;
    // Standing on its wheels the car object is 0.65 m up, so 1.65 on the box and 0.65 on the
    // ground. Resting on the chassis it sits lower, at 0.9, with the wheels finding no ground.
    float rest_height;  // of the car object
};

class FootingTest : public DrivingTest, public ::testing::WithParamInterface<FootingCase> {};

// A car dropped onto a box 12 m across with its top 1 m up: scenery it stands on by its wheels,
// a trigger it falls through to the ground, a body it rests on by its chassis alone.
TEST_P(FootingTest, TheWheelsRideOnTheSceneryOnly) {
    // Loads its own scene because load_car would place the car at the origin, inside the box.
    load([&](Scene& scene) {
        add_ground(scene);
        SceneObject& box = scene.create_object("Box");
        box.local().position = {0.0f, 0.5f, 0.0f};
        auto& collider = box.add_component<BoxCollider>();
        collider.size = {12.0f, 1.0f, 12.0f};
        collider.isTrigger = GetParam().trigger;
        // Kinematic, so the box stays put under the car's weight instead of being pushed about.
        if (GetParam().body)
            box.add_component<RigidBody>().isKinematic = true;
        car_object_ = &add_car(scene, "Car", {0.0f, 2.5f, 0.0f});
        car_ = car_object_->get_component<CarController>();
    });
    run_for(3.0);
    EXPECT_EQ(car_->wheels_on_ground(), GetParam().wheels_on_ground);
    EXPECT_NEAR(car_object_->world_position().y, GetParam().rest_height, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Boxes, FootingTest,
                         ::testing::Values(FootingCase{"Scenery", false, false, 4, 1.65f},
                                           FootingCase{"Trigger", true, false, 4, 0.65f},
                                           FootingCase{"Body", false, true, 0, 0.9f}),
                         [](const auto& info) { return info.param.name; });

TEST_F(DrivingTest, ACarThroughATriggerEntersOnceAsItsChassisAndAgainWhenItComesBack) {
    EntryRecorder* gate = nullptr;
    load_car([&](Scene& scene) {
        SceneObject& trigger = scene.create_object("Checkpoint");
        trigger.local().position = {0.0f, 1.0f, 30.0f};
        auto& box = trigger.add_component<BoxCollider>();
        box.size = {12.0f, 4.0f, 2.0f};
        box.isTrigger = true;
        gate = &trigger.add_component<EntryRecorder>();
    });
    car_object_->find_child("Chassis")->set_tag("Player");
    bool grounded_inside = true;
    // Drives until the car passes `z` in the direction of the throttle's sign, then brakes for two
    // seconds so the next leg does not begin at speed.
    auto drive_to = [&](float z, float throttle) {
        for (int i = 0; i < 1200; ++i) {
            float now = car_object_->world_position().z;
            if ((throttle > 0 && now > z) || (throttle < 0 && now < z))
                break;
            car_->move(0.0f, throttle, 0.0f);
            frame();
            // The trigger is 2 m deep around z = 30, so this samples the frames that began with
            // the car's origin between 29 and 31. One frame with a wheel off the ground is enough
            // to clear the flag.
            if (std::abs(now - 30.0f) < 1.0f)
                grounded_inside = grounded_inside && car_->wheels_on_ground() == 4;
        }
        car_->move(0.0f, 0.0f, 1.0f);
        run_for(2.0);
    };
    // The turning points lie 14 m clear of the trigger's faces at 29 and 31, so the car is wholly
    // out before it comes back. Three legs make three entries.
    drive_to(45.0f, 1.0f);
    EXPECT_THAT(gate->entries, ElementsAre("Chassis/Player"));
    drive_to(15.0f, -1.0f);
    drive_to(45.0f, 1.0f);
    EXPECT_THAT(gate->entries, ElementsAre("Chassis/Player", "Chassis/Player", "Chassis/Player"));
    // The wheels' rays do not see the trigger: the car drove through on the ground.
    EXPECT_TRUE(grounded_inside);
}

TEST_F(DrivingTest, ACarWithoutARigidBodyIsReportedAndLeftStanding) {
    load([&](Scene& scene) {
        add_ground(scene);
        scene.create_object("Shell").add_component<CarController>();
    });
    run_for(1.0);
    EXPECT_TRUE(log_.sink().contains(
        "CarController on \"Shell\": no RigidBody on the object; the car cannot drive"));
}

TEST_F(DrivingTest, UserControlDrivesWithTheInputTheFrontendProvides) {
    auto input = std::make_shared<DriveInput>();
    load_car([](Scene&) {});
    car_object_->add_component<CarUserControl>();
    run_for(1.0);
    EXPECT_NEAR(car_->speed(), 0.0f, 0.05f);  // no input service yet: the car stays

    // Provided only after the control has been running for a second, so the control must pick the
    // service up later than its own start.
    engine_.services().provide(input);
    input->throttle = 1.0f;
    run_for(2.0);
    EXPECT_NEAR(car_->speed(), 2.0f * car_->acceleration, 1.0f);
    input->throttle = 0.0f;
    input->brake = 1.0f;
    run_for(2.0);
    EXPECT_NEAR(car_->speed(), 0.0f, 0.05f);
    EXPECT_EQ(car_->brake(), 1.0f);

    // The player's car has the stability assist the player's settings ask for: on by default.
    EXPECT_TRUE(car_->stabilityAssist);
    auto settings = std::make_shared<Settings>();
    settings->stability_assist = false;
    engine_.services().provide(settings);
    // One frame is enough for the changed setting to reach the car.
    frame();
    EXPECT_FALSE(car_->stabilityAssist);
}

TEST_F(DrivingTest, TheShownCarTuningDecidesHowTheCarDrives) {
    std::array<SceneObject*, 2> models{};
    load_car([&](Scene&) {
        for (int i = 0; i < 2; ++i) {
            models[i] = &car_object_->add_child(i == 0 ? "Slow" : "Fast");
            auto& tuning = models[i]->add_component<CarTuning>();
            tuning.topSpeed = i == 0 ? 12.0f : 28.0f;
            tuning.acceleration = i == 0 ? 4.0f : 9.0f;
            tuning.mass = i == 0 ? 800.0f : 1600.0f;
        }
    });
    // Both models load active, so both are hidden first; showing one is then a real change from
    // hidden to shown, which applies its tuning.
    models[0]->set_active(false);  // as the race shows one car and hides the others
    models[1]->set_active(false);
    models[0]->set_active(true);
    // Read without running a frame: the mass changes as soon as the model is shown.
    EXPECT_EQ(car_object_->get_component<RigidBody>()->mass, 800.0f);
    car_->move(0.0f, 1.0f, 0.0f);
    run_for(1.0);
    EXPECT_NEAR(car_->speed(), 4.0f, 0.5f);
    run_for(5.0);
    EXPECT_NEAR(car_->speed(), 12.0f, 0.3f);

    models[0]->set_active(false);
    models[1]->set_active(true);
    EXPECT_EQ(car_object_->get_component<RigidBody>()->mass, 1600.0f);
    // The throttle is still held, and going from 12 to 28 m/s at 9 m/s² takes about 1.8 s, well
    // inside the four.
    run_for(4.0);
    EXPECT_NEAR(car_->speed(), 28.0f, 0.6f);
    EXPECT_EQ(car_->wheels_on_ground(), 4);
}

TEST_F(DrivingTest, UserControlHoldsTheHandbrakeWhileItsGateIsHidden) {
    auto input = std::make_shared<DriveInput>();
    engine_.services().provide(input);
    SceneObject* gate = nullptr;
    load_car([&](Scene& scene) { gate = &scene.create_object("Controls"); });
    car_object_->add_component<CarUserControl>().inputGate = *gate;
    gate->set_active(false);
    input->throttle = 1.0f;
    // Throttle is full from here on, so any drift from this spot means the hidden gate let it
    // through.
    const glm::vec3 grid = car_object_->world_position();
    run_for(3.0);
    EXPECT_LT(glm::distance(car_object_->world_position(), grid), 0.05f);
    EXPECT_EQ(car_->brake(), 1.0f);

    gate->set_active(true);
    run_for(2.0);
    EXPECT_NEAR(car_->speed(), 2.0f * car_->acceleration, 1.0f);
    // Hiding the gate in mid-drive must also stop a moving car, with the throttle still pressed.
    gate->set_active(false);
    run_for(3.0);
    EXPECT_NEAR(car_->speed(), 0.0f, 0.05f);
}

// Braking hard while steering from 110 km/h: without the assist the tail comes round and the car
// spins (its slide passes 90 degrees, it ends facing back the way it came); with it, on by
// default, the car slides no more than a sharp bend asks and stops pointing down the road.
TEST_F(DrivingTest, TheStabilityAssistStopsABrakingAndSteeringSpin) {
    struct Case {
        bool assist;
        float steer;
        float brake;
    };
    for (const Case& c : {Case{false, 0.5f, 1.0f}, Case{true, 0.3f, 1.0f}, Case{true, 0.7f, 0.6f},
                          Case{true, 1.0f, 1.0f}}) {
        SCOPED_TRACE(::testing::Message()
                     << "assist " << c.assist << ", steer " << c.steer << ", brake " << c.brake);
        load_car();
        car_->stabilityAssist = c.assist;
        // Raised above the 30.5 m/s (110 km/h) the drive has to reach.
        car_->topSpeed = 34.0f;
        drive_until_faster_than(30.5f);
        float worst = 0.0f;
        for (int i = 0; i < 300; ++i) {
            car_->move(c.steer, 0.0f, c.brake);
            frame();
            glm::vec3 moving = car_->body()->velocity();
            // Only the slide seen from above counts, so bounce and pitch are flattened out of both
            // directions.
            moving.y = 0.0f;
            glm::vec3 facing = car_->forward();
            facing.y = 0.0f;
            // Near standstill the direction of travel means little, and normalizing a zero vector
            // gives no valid number.
            if (glm::length(moving) < 6.0f)
                break;
            const float cosine = glm::dot(glm::normalize(moving), glm::normalize(facing));
            // The angle between travel and heading: 0 is straight, 90 fully sideways, 180
            // backwards. Rounding can push the cosine just past 1, where acos gives NaN, and
            // std::max would then drop the sample unnoticed; hence the clamp.
            worst = std::max(worst, glm::degrees(std::acos(std::clamp(cosine, -1.0f, 1.0f))));
        }
        if (c.assist) {
            EXPECT_LT(worst, 65.0f);
        } else {
            EXPECT_GT(worst, 100.0f) << "the spin the assist is for";
        }
    }
}

}  // namespace
}  // namespace lakerace
