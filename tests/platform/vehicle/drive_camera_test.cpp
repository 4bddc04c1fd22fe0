#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include <glm/gtc/constants.hpp>

#include "platform/physics/rigid_body.h"
#include "platform/vehicle/drive_camera.h"
#include "vehicle_fixture.h"

namespace lakerace {
namespace {

using namespace testing;

// How far toward the screen's edge (1 at the edge, more beyond it, or behind the camera) the
// box of a car at `car` reaches, seen from the camera on `camera_object` at a 16:9 window.
float screen_reach(const SceneObject& camera_object, const DriveCamera& camera,
                   const SceneObject& car) {
    float half_height = std::tan(glm::radians(camera.field_of_view()) / 2.0f);
    float half_width = half_height * 16.0f / 9.0f;
    float reach = 0.0f;
    for (float x : {-1.0f, 1.0f})
        for (float y : {0.3f, 1.4f})
            for (float z : {-2.2f, 2.2f}) {
                glm::vec3 corner = car.world_position() + car.world_rotation() * glm::vec3(x, y, z);
                glm::vec3 seen = glm::inverse(camera_object.world_rotation()) *
                                 (corner - camera_object.world_position());
                if (seen.z <= 0.1f)
                    return 100.0f;
                reach = std::max({reach, std::abs(seen.x / seen.z) / half_width,
                                  std::abs(seen.y / seen.z) / half_height});
            }
    return reach;
}

// A car driven by hand round a hairpin at 30 m/s: 30 m up +Z, a half circle of 12 m radius to
// the right, then back down -Z.
struct HairpinPose {
    glm::vec3 position;
    float heading;  // radians about +Y
};
HairpinPose hairpin_at(double seconds) {
    constexpr float kSpeed = 30.0f, kRadius = 12.0f, kStraight = 30.0f;
    float t = static_cast<float>(seconds);
    float in_bend = t - kStraight / kSpeed;
    if (in_bend <= 0.0f)
        return {{0.0f, 0.0f, kSpeed * t}, 0.0f};
    float turned = in_bend * kSpeed / kRadius;
    if (turned <= glm::pi<float>())
        return {
            {kRadius - kRadius * std::cos(turned), 0.0f, kStraight + kRadius * std::sin(turned)},
            turned};
    float back = (turned - glm::pi<float>()) * kRadius;
    return {{2.0f * kRadius, 0.0f, kStraight - back}, glm::pi<float>()};
}

class DriveCameraTest : public VehicleFixture {
  protected:
    // A driving car on flat ground, or a bare object the test moves by hand.
    void start(bool driving) {
        load([&](Scene& scene) {
            add_ground(scene);
            car_ = driving ? &add_car(scene, "Car", glm::vec3(0.0f), {1.0f, 0.0f, 0.0f})
                           : &scene.create_object("Car");
            camera_object_ = &scene.create_object("DriveCamera");
            camera_ = &camera_object_->add_component<DriveCamera>();
            camera_->target = car_;
        });
        frame();
    }
    // Where the camera should settle: behind and above the car.
    glm::vec3 place() const {
        glm::vec3 ahead = car_->world_rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
        return car_->world_position() - ahead * camera_->distance +
               glm::vec3(0.0f, camera_->height, 0.0f);
    }
    // How squarely it looks at the spot ahead of and above the car (1 dead on).
    float looking_ahead_of_car() const {
        glm::vec3 look = camera_object_->world_rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
        glm::vec3 ahead = car_->world_rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
        glm::vec3 spot = car_->world_position() + ahead * camera_->lookAhead +
                         glm::vec3(0.0f, camera_->lookHeight, 0.0f);
        return glm::dot(look, glm::normalize(spot - camera_object_->world_position()));
    }
    // Drives the hand-moved car round the hairpin in frames of `steps` (repeated), calling
    // `seen` after each frame with the time.
    template <class Seen>
    void drive_hairpin(std::vector<double> steps, double seconds, Seen seen) {
        auto put = [&](double t) {
            HairpinPose pose = hairpin_at(t);
            car_->set_world_position(pose.position);
            car_->set_world_rotation(axis_rotation(Axis::kY, glm::degrees(pose.heading)));
        };
        put(0.0);
        frame();
        double t = 0.0;
        for (size_t i = 0; t < seconds; ++i) {
            double dt = steps[i % steps.size()];
            t += dt;
            put(t);
            frame(dt);
            seen(t);
        }
    }

    SceneObject* car_ = nullptr;
    SceneObject* camera_object_ = nullptr;
    DriveCamera* camera_ = nullptr;
};

TEST_F(DriveCameraTest, KeepsPaceBehindAndAboveTheDrivingCarLookingAheadOfIt) {
    start(true);
    EXPECT_LT(glm::distance(camera_object_->world_position(), place()), 0.01f);
    EXPECT_GT(looking_ahead_of_car(), 0.9999f);
    auto* car = car_->get_component<CarController>();
    car->move(0.0f, 1.0f, 0.0f);
    run_for(8.0);  // at top speed
    EXPECT_LT(glm::distance(camera_object_->world_position(), place()), 0.05f);
    EXPECT_GT(looking_ahead_of_car(), 0.999f);
    car->move(0.2f, 1.0f, 0.0f);
    run_for(4.0);
    // Round a steady bend it swings a little behind the car's heading, no more.
    EXPECT_LT(glm::distance(camera_object_->world_position(), place()), 1.5f);
    EXPECT_LT(screen_reach(*camera_object_, *camera_, *car_), 1.0f);
}

TEST_F(DriveCameraTest, TheViewWidensWithSpeedUpToItsLimitAndNarrowsAgainAtRest) {
    start(true);
    EXPECT_FLOAT_EQ(camera_->field_of_view(), camera_->fieldOfView);
    auto* car = car_->get_component<CarController>();
    car->move(0.0f, 1.0f, 0.0f);
    run_for(3.0);
    float moving = camera_->field_of_view();
    EXPECT_GT(moving, camera_->fieldOfView + 2.0f);
    EXPECT_LE(moving, camera_->fieldOfView + camera_->maxWidening);
    car->move(0.0f, 0.0f, 1.0f);
    run_for(8.0);
    EXPECT_LT(camera_->field_of_view(), camera_->fieldOfView + 0.5f);
    // Put back 40 m by a rescue, it keeps its view.
    car_->set_world_position(car_->world_position() - glm::vec3(0.0f, 0.0f, 40.0f));
    frame();
    EXPECT_LT(camera_->field_of_view(), camera_->fieldOfView + 0.5f);
}

// Past its speed the view trembles round its place, by no more than its height; slower it is
// steady.
TEST_F(DriveCameraTest, TremblesOnlyAtSpeedAndByNoMoreThanItsShake) {
    start(false);
    camera_->shake = 0.05f;
    camera_->shakeFrom = 20.0f;
    for (float speed : {10.0f, 40.0f}) {
        float widest = 0.0f;
        glm::vec3 at(0.0f);
        for (int i = 0; i < 180; ++i) {
            at.z += speed / 60.0f;
            car_->set_world_position(at);
            frame(1.0 / 60.0);
            if (i > 120)  // its speed has settled
                widest = std::max(widest, glm::distance(camera_object_->world_position(), place()));
        }
        SCOPED_TRACE(speed);
        if (speed < camera_->shakeFrom)
            EXPECT_LT(widest, 1e-3f);
        else
            EXPECT_GT(widest, 0.02f);
        EXPECT_LE(widest, camera_->shake * 1.01f);
    }
}

TEST_F(DriveCameraTest, TrailsASuddenTurnByNoMoreThanItsLagThenSettles) {
    start(false);
    car_->rotate(Axis::kY, 90.0f);
    frame();
    // Swung round by half the turn: 45 degrees behind, on the circle about the car.
    float behind = 2.0f * camera_->distance * std::sin(glm::radians(camera_->maxSwingLag) / 2.0f);
    EXPECT_NEAR(glm::distance(camera_object_->world_position(), place()), behind, 0.05f);
    EXPECT_LT(screen_reach(*camera_object_, *camera_, *car_), 1.0f);
    run_for(2.0);
    EXPECT_LT(glm::distance(camera_object_->world_position(), place()), 0.1f);
    EXPECT_GT(looking_ahead_of_car(), 0.999f);
}

TEST_F(DriveCameraTest, FollowsADropByNoMoreThanItsRideLag) {
    start(false);
    car_->set_world_position({0.0f, -10.0f, 0.0f});
    frame();
    EXPECT_NEAR(camera_object_->world_position().y, -10.0f + camera_->maxRideLag + camera_->height,
                0.01f);
    EXPECT_LT(screen_reach(*camera_object_, *camera_, *car_), 1.0f);
}

TEST_F(DriveCameraTest, KeepsTheCarInViewThroughAHairpinAtAnyFrameRate) {
    start(false);
    struct Case {
        const char* name;
        std::vector<double> steps;
    };
    const double fine = 1.0 / 240.0;
    std::map<long, glm::vec3> reference;  // camera positions every 0.1 s at 240 fps
    auto sample = [](double t) {
        double tenths = t * 10.0;
        return std::abs(tenths - std::round(tenths)) < 1e-6 ? std::lround(tenths) : -1L;
    };
    drive_hairpin({fine}, 3.0, [&](double t) {
        if (long at = sample(t); at >= 0)
            reference[at] = camera_object_->world_position();
    });
    ASSERT_GE(reference.size(), 29u);

    for (const Case& c : {Case{"60 fps", {1.0 / 60.0}}, Case{"30 fps", {1.0 / 30.0}},
                          Case{"uneven 60 and 30 fps", {1.0 / 60.0, 1.0 / 30.0}}}) {
        SCOPED_TRACE(c.name);
        start(false);
        float worst_reach = 0.0f, worst_gap = 0.0f;
        drive_hairpin(c.steps, 3.0, [&](double t) {
            worst_reach = std::max(worst_reach, screen_reach(*camera_object_, *camera_, *car_));
            if (long at = sample(t); at >= 0 && reference.count(at))
                worst_gap = std::max(
                    worst_gap, glm::distance(camera_object_->world_position(), reference[at]));
        });
        EXPECT_LT(worst_reach, 1.0f) << "the whole car stays in the picture";
        EXPECT_LT(worst_gap, 0.3f) << "m from the same drive at 240 fps";
    }
}

// At the finish the race holds the car still: the camera waits, then circles it with the car in
// view, and once the car drives off it eases back behind it. A car that only stands still (against
// a wall, say) keeps the view behind it.
TEST_F(DriveCameraTest, CirclesACarHeldStillThenEasesBackBehindWhenItMovesOff) {
    start(false);
    RigidBody& body = car_->add_component<RigidBody>();
    camera_->restSwing = 30.0f;
    // Degrees round the car from straight behind it, seen from above.
    auto round_car = [&] {
        glm::vec3 from_car = camera_object_->world_position() - car_->world_position();
        glm::vec3 behind = car_->world_rotation() * glm::vec3(0.0f, 0.0f, -1.0f);
        return glm::degrees(std::acos(glm::dot(glm::normalize(glm::vec2(from_car.x, from_car.z)),
                                               glm::normalize(glm::vec2(behind.x, behind.z)))));
    };
    run_for(camera_->restDelay + 4.0);
    EXPECT_LT(glm::distance(camera_object_->world_position(), place()), 0.01f)
        << "a car standing still of itself is not circled";
    body.set_kinematic(true);
    run_for(camera_->restDelay - 0.5);
    EXPECT_LT(glm::distance(camera_object_->world_position(), place()), 0.01f) << "still waits";
    run_for(4.0);
    EXPECT_GT(round_car(), 60.0f);
    EXPECT_LT(screen_reach(*camera_object_, *camera_, *car_), 1.0f);
    body.set_kinematic(false);
    for (int i = 0; i < 180; ++i) {  // 3 s at 10 m/s
        car_->set_world_position(car_->world_position() + glm::vec3(0.0f, 0.0f, 10.0f / 60.0f));
        frame();
        EXPECT_LT(screen_reach(*camera_object_, *camera_, *car_), 1.0f) << "frame " << i;
    }
    EXPECT_LT(round_car(), 2.0f);
}

TEST_F(DriveCameraTest, StandsStillWhileTheGameIsPaused) {
    start(false);
    car_->rotate(Axis::kY, 90.0f);
    engine_.time().set_time_scale(0.0);
    frame();
    glm::vec3 before = camera_object_->world_position();
    run_for(1.0);
    EXPECT_EQ(camera_object_->world_position(), before);
}

}  // namespace
}  // namespace lakerace
