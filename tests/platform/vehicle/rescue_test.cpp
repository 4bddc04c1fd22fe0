// Cars that cannot race on are put back on the track: in the water, below the world, on the
// roof, stuck against a wall, or on the player's press.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/audio/headless_audio.h"
#include "platform/device/fake_device_services.h"
#include "platform/physics/box_collider.h"
#include "platform/vehicle/car_rescue.h"
#include "platform/vehicle/car_user_control.h"
#include "platform/vehicle/drive_input.h"
#include "platform/vehicle/player_buzz.h"
#include "vehicle_fixture.h"

namespace lakerace {
namespace {

using namespace testing;

constexpr float kPointSpacing = 20.0f;
constexpr float kRoadHalf = 10.0f;

// A straight road along +Z from z = -20 to 300 with water to its right (+X), a wall across it
// at z = 160, and a rescue point every 20 m down its middle, facing along it.
class RescueTest : public VehicleFixture {
  protected:
    void load_road(glm::vec3 car_at, glm::vec3 facing = {0.0f, 0.0f, 1.0f},
                   const std::function<void(SceneObject&)>& more = {}) {
        load([&](Scene& scene) {
            SceneObject& road = scene.create_object("Road");
            auto& surface = road.add_component<BoxCollider>();
            surface.size = {2 * kRoadHalf, 1.0f, 320.0f};
            surface.center = {0.0f, -0.5f, 140.0f};
            SceneObject& water = scene.create_object("Water");
            auto& lake = water.add_component<BoxCollider>();
            lake.size = {200.0f, 1.0f, 320.0f};
            lake.center = {kRoadHalf + 100.0f, -2.5f, 140.0f};
            lake.surface = Surface::kWater;
            SceneObject& wall = scene.create_object("Wall");
            auto& block = wall.add_component<BoxCollider>();
            block.size = {2 * kRoadHalf, 3.0f, 1.0f};
            block.center = {0.0f, 1.5f, 160.0f};

            SceneObject& points = scene.create_object("Points");
            for (int i = 0; i < 15; ++i) {
                SceneObject& point = points.add_child("Point " + std::to_string(i));
                point.local().position = {0.0f, 0.0f, kPointSpacing * static_cast<float>(i)};
            }
            car_ = &add_car(scene, "Car", car_at, facing);
            rescue_ = &car_->add_component<CarRescue>();
            rescue_->rescuePoints = points;
            if (more)
                more(*car_);
        });
    }
    CarController& car() { return *car_->get_component<CarController>(); }
    // Runs until the car has been rescued once, at most `seconds`; the time it took.
    double run_until_rescued(double seconds) {
        double waited = 0.0;
        while (rescue_->rescues() == 0 && waited < seconds) {
            frame();
            waited += kFrame;
        }
        return waited;
    }
    void expect_at_point(int point) {
        const glm::vec3 at = car_->world_position();
        EXPECT_NEAR(at.x, 0.0f, 0.3f);
        EXPECT_NEAR(at.z, kPointSpacing * static_cast<float>(point), 0.3f);
        const glm::vec3 ahead = car().forward();
        EXPECT_GT(ahead.z, 0.99f);
        EXPECT_LT(glm::length(car_->get_component<RigidBody>()->velocity()), 0.5f);
    }

    SceneObject* car_ = nullptr;
    CarRescue* rescue_ = nullptr;
};

struct Trouble {
    const char* name;
    glm::vec3 car_at;
    glm::vec3 facing;
    bool upside_down;
    float throttle;
    double at_least;        // seconds before the rescue may come
    double within;          // seconds by which it must have come
    int point;              // the point the car is put back at
    const char* reason;     // what the log line gives
    bool splashes = false;  // heard going in, before the whoosh back
};

class TroubleTest : public RescueTest, public ::testing::WithParamInterface<Trouble> {};

TEST_P(TroubleTest, TheCarIsPutBackAtTheLastPointItPassedFacingAlongTheTrack) {
    const Trouble& trouble = GetParam();
    auto audio = std::make_shared<HeadlessAudio>();
    engine_.services().provide<AudioBackend>(audio);
    auto device = std::make_shared<FakeDeviceServices>();
    engine_.services().provide<DeviceServices>(device);
    load_road(trouble.car_at, trouble.facing, [&](SceneObject& car) {
        if (trouble.upside_down)
            car.local().rotation = glm::angleAxis(glm::pi<float>(), glm::vec3(0.0f, 0.0f, 1.0f)) *
                                   car.local().rotation;
    });
    car().move(0.0f, trouble.throttle, 0.0f);
    frame();
    const int passed = rescue_->last_point();
    EXPECT_EQ(passed, trouble.point);

    // It fades to black first, and is moved only once the view is dark.
    float darkest = 0.0f;
    double waited = 0.0;
    while (rescue_->rescues() == 0 && waited < trouble.within) {
        darkest = std::max(darkest, rescue_->fade());
        frame();
        waited += kFrame;
    }
    ASSERT_EQ(rescue_->rescues(), 1) << "not rescued within " << trouble.within << " s";
    EXPECT_GE(waited, trouble.at_least);
    EXPECT_GT(darkest, 0.9f);
    car().move(0.0f, 0.0f, 0.0f);
    expect_at_point(trouble.point);
    run_for(1.0);
    EXPECT_EQ(rescue_->fade(), 0.0f);
    EXPECT_EQ(rescue_->rescues(), 1);
    EXPECT_EQ(car().wheels_on_ground(), 4);
    EXPECT_TRUE(log_.sink().contains(
        fmt::format("\"Car\" rescued to point {} ({})", trouble.point + 1, trouble.reason)));
    std::vector<std::string> heard = {"audio/whoosh.wav"};
    if (trouble.splashes)
        heard.insert(heard.begin(), "audio/splash.wav");
    EXPECT_EQ(audio->effects(), heard);
    EXPECT_TRUE(device->vibrations().empty()) << "a car the player does not drive buzzed";
}

INSTANTIATE_TEST_SUITE_P(
    Cars, TroubleTest,
    ::testing::Values(
        // Driven off the side of the road into the water.
        Trouble{"IntoTheWater",
                {0.0f, 0.0f, 45.0f},
                {1.0f, 0.0f, 0.0f},
                false,
                1.0f,
                1.0,
                6.0,
                2,
                "in the water",
                true},
        // Well below the ground, falling.
        Trouble{"BelowTheWorld",
                {0.0f, -40.0f, 105.0f},
                {0.0f, 0.0f, 1.0f},
                false,
                0.0f,
                0.3,
                1.0,
                5,
                "below the world"},
        Trouble{"OnItsRoof",
                {0.0f, 0.5f, 70.0f},
                {0.0f, 0.0f, 1.0f},
                true,
                0.0f,
                1.3,
                2.5,
                3,
                "on its roof or side"},
        // Against the wall at full throttle: three seconds of pressing on without moving.
        Trouble{"StuckAgainstAWall",
                {0.0f, 0.0f, 155.0f},
                {0.0f, 0.0f, 1.0f},
                false,
                1.0f,
                3.3,
                6.0,
                7,
                "stuck"}),
    [](const ::testing::TestParamInfo<Trouble>& info) { return info.param.name; });

TEST_F(RescueTest, ACarDrivingOnIsNeverRescuedAndItsLastPointFollowsItBothWays) {
    load_road({0.0f, 0.0f, 5.0f});
    frame();
    EXPECT_EQ(rescue_->last_point(), 0);
    car().move(0.0f, 1.0f, 0.0f);
    run_for(5.0);
    car().move(0.0f, 0.0f, 1.0f);
    run_for(3.0);
    const int ahead = rescue_->last_point();
    EXPECT_GT(ahead, 3);
    EXPECT_EQ(ahead, static_cast<int>(car_->world_position().z / kPointSpacing));
    // Standing still with no pedal pressed is no trouble.
    car().move(0.0f, 0.0f, 0.0f);
    run_for(4.0);
    car().move(0.0f, -1.0f, 0.0f);
    run_for(6.0);  // backs over at least two points
    EXPECT_LT(rescue_->last_point(), ahead - 1);
    EXPECT_EQ(rescue_->last_point(), static_cast<int>(car_->world_position().z / kPointSpacing));
    EXPECT_EQ(rescue_->rescues(), 0);
    EXPECT_EQ(rescue_->fade(), 0.0f);
}

TEST_F(RescueTest, AHeldPointStaysWhereverTheCarCrossesThePointsLines) {
    load_road({0.0f, 0.0f, 25.0f});
    frame();
    ASSERT_EQ(rescue_->last_point(), 1);
    // The race holds point 1 for it: driving on past points 2 and 3 moves it no more.
    SceneObject& points = *active_scene().find("Points");
    rescue_->hold_point(*points.live_children()[1]);
    car().move(0.0f, 1.0f, 0.0f);
    run_for(5.0);
    ASSERT_GT(car_->world_position().z, 3.5f * kPointSpacing);
    EXPECT_EQ(rescue_->last_point(), 1);
    car().move(0.0f, 0.0f, 1.0f);
    run_for(3.0);
    rescue_->Rescue();
    EXPECT_LT(run_until_rescued(2.0), 1.0);
    expect_at_point(1);
    // A hold moves it anywhere the race says, back or on; an object that is no point is ignored.
    rescue_->hold_point(*points.live_children()[3]);
    rescue_->hold_point(points);
    EXPECT_EQ(rescue_->last_point(), 3);
}

TEST_F(RescueTest, AHeldStillCarIsNotRescued) {
    load_road({0.0f, 0.0f, 155.0f});
    car_->get_component<RigidBody>()->set_kinematic(true);
    car().move(0.0f, 1.0f, 0.0f);
    rescue_->Rescue();
    run_for(5.0);
    EXPECT_EQ(rescue_->rescues(), 0);
}

TEST_F(RescueTest, ThePlayersPressRescuesOncePerPressAndOnlyTheCarThePlayerDrives) {
    auto input = std::make_shared<DriveInput>();
    engine_.services().provide(input);
    auto device = std::make_shared<FakeDeviceServices>();
    engine_.services().provide<DeviceServices>(device);
    load_road({0.0f, 0.0f, 30.0f}, {0.0f, 0.0f, 1.0f},
              [](SceneObject& car) { car.add_component<CarUserControl>(); });
    run_for(0.5);
    input->rescue = true;
    EXPECT_LT(run_until_rescued(2.0), 1.0);
    expect_at_point(1);
    run_for(2.0);  // still held: no second rescue
    EXPECT_EQ(rescue_->rescues(), 1);
    input->rescue = false;
    frame();
    input->rescue = true;
    run_for(1.0);
    EXPECT_EQ(rescue_->rescues(), 2);
    // The phone in the player's hand buzzes at each.
    EXPECT_EQ(device->vibrations(), (std::vector<int>{kRescueBuzzMs, kRescueBuzzMs}));

    // Without the player's controls on it, a car ignores the press.
    input->rescue = false;
    car_->get_component<CarUserControl>()->set_enabled(false);
    frame();
    input->rescue = true;
    run_for(1.0);
    EXPECT_EQ(rescue_->rescues(), 2);
}

}  // namespace
}  // namespace lakerace
