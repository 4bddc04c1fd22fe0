#include <gtest/gtest.h>

#include "platform/vehicle/drive_camera.h"
#include "vehicle_fixture.h"

namespace lakerace {
namespace {

using namespace testing;

class DriveCameraTest : public VehicleFixture {
  protected:
    void SetUp() override {
        load([&](Scene& scene) {
            add_ground(scene);
            car_ = &add_car(scene, "Car", glm::vec3(0.0f), {1.0f, 0.0f, 0.0f});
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
    float looking_at_car() const {
        glm::vec3 look = camera_object_->world_rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
        glm::vec3 to_car = car_->world_position() + glm::vec3(0.0f, camera_->lookHeight, 0.0f) -
                           camera_object_->world_position();
        return glm::dot(look, glm::normalize(to_car));
    }

    SceneObject* car_ = nullptr;
    SceneObject* camera_object_ = nullptr;
    DriveCamera* camera_ = nullptr;
};

TEST_F(DriveCameraTest, KeepsPaceBehindAndAboveTheDrivingCarLookingAtIt) {
    EXPECT_LT(glm::distance(camera_object_->world_position(), place()), 0.01f);
    auto* car = car_->get_component<CarController>();
    car->move(0.0f, 1.0f, 0.0f);
    run_for(8.0);  // at top speed
    EXPECT_LT(glm::distance(camera_object_->world_position(), place()), 0.05f);
    car->move(0.2f, 1.0f, 0.0f);
    run_for(4.0);
    // Round a steady bend it swings a little behind the car's heading, no more.
    EXPECT_LT(glm::distance(camera_object_->world_position(), place()), 1.5f);
    EXPECT_GT(looking_at_car(), 0.999f);
}

TEST_F(DriveCameraTest, TheViewWidensWithSpeedUpToItsLimitAndNarrowsAgainAtRest) {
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
}

TEST_F(DriveCameraTest, SwingsRoundAfterASuddenTurnInsteadOfCutting) {
    car_->rotate(Axis::kY, 90.0f);
    frame();
    EXPECT_GT(glm::distance(camera_object_->world_position(), place()), 6.0f);
    EXPECT_GT(looking_at_car(), 0.999f);
    run_for(2.0);
    EXPECT_LT(glm::distance(camera_object_->world_position(), place()), 0.1f);
}

TEST_F(DriveCameraTest, StandsStillWhileTheGameIsPaused) {
    car_->rotate(Axis::kY, 90.0f);
    engine_.time().set_time_scale(0.0);
    glm::vec3 before = camera_object_->world_position();
    run_for(1.0);
    EXPECT_EQ(camera_object_->world_position(), before);
}

}  // namespace
}  // namespace lakerace
