// Car sounds: a car that hits a wall thuds, once for the crash, and one driven hard on an open
// road (full throttle, then full brakes) never does.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/audio/headless_audio.h"
#include "platform/physics/box_collider.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/car_sound.h"
#include "vehicle_fixture.h"

namespace lakerace {
namespace {

using namespace testing;

class CarSoundTest : public VehicleFixture {
  protected:
    void load_road(bool wall) {
        engine_.services().provide<AudioBackend>(audio_);
        load([&](Scene& scene) {
            add_ground(scene);
            if (wall) {
                auto& block = scene.create_object("Wall").add_component<BoxCollider>();
                block.size = {20.0f, 3.0f, 1.0f};
                block.center = {0.0f, 1.5f, 40.0f};
            }
            SceneObject& car = add_car(scene, "Car", {0.0f, 0.0f, 0.0f});
            car.add_component<CarSound>();
            car_ = car.get_component<CarController>();
        });
    }
    long thuds() const {
        return std::count(audio_->effects().begin(), audio_->effects().end(),
                          std::string("audio/impact.wav"));
    }

    std::shared_ptr<HeadlessAudio> audio_ = std::make_shared<HeadlessAudio>();
    CarController* car_ = nullptr;
};

TEST_F(CarSoundTest, HittingAWallThudsOnceForTheCrash) {
    load_road(true);
    car_->move(0.0f, 1.0f, 0.0f);
    run_for(1.0);
    ASSERT_EQ(thuds(), 0) << "setting off is not a crash";
    while (car_->object().world_position().z < 36.0f && engine_.time().game_time() < 20.0)
        frame();
    ASSERT_GT(car_->speed(), 10.0f) << "the car reaches the wall at speed";
    run_for(2.0);
    EXPECT_EQ(thuds(), 1);
}

TEST_F(CarSoundTest, HardDrivingOnAnOpenRoadNeverThuds) {
    load_road(false);
    car_->move(0.0f, 1.0f, 0.0f);
    run_for(6.0);
    ASSERT_GT(car_->speed(), 15.0f);
    car_->move(0.0f, 0.0f, 1.0f);
    run_for(4.0);
    EXPECT_LT(car_->speed(), 1.0f);
    EXPECT_EQ(thuds(), 0);
}

}  // namespace
}  // namespace lakerace
