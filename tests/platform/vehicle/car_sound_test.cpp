// Car sounds: a car that hits a wall thuds, once for the crash, and one driven hard on an open
// road (full throttle, then full brakes) never does; a car sliding sideways squeals until it
// grips again.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "../audio/sound_test_support.h"
#include "platform/assets/asset_source.h"
#include "platform/audio/headless_audio.h"
#include "platform/audio/mixer_audio.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/car_sound.h"
#include "vehicle_fixture.h"

namespace lakerace {
namespace {

using namespace testing;

// Puts one car with sounds on flat ground, with or without a wall ahead, and keeps a backend whose
// list of played effects the tests can read.
class CarSoundTest : public VehicleFixture {
  protected:
    void load_road(bool wall) {
        // A test may provide its own backend before calling this; it is then kept, and audio_
        // hears nothing.
        if (!engine_.services().find<AudioBackend>())
            engine_.services().provide<AudioBackend>(audio_);
        load([&](Scene& scene) {
            add_ground(scene);
            if (wall) {
                auto& block = scene.create_object("Wall").add_component<BoxCollider>();
                block.size = {20.0f, 3.0f, 1.0f};
                // The wall is 1 m thick and centred on z = 40, so its near face is at 39.5,
                // straight ahead of the car.
                block.center = {0.0f, 1.5f, 40.0f};
            }
            SceneObject& car = add_car(scene, "Car", {0.0f, 0.0f, 0.0f});
            car.add_component<CarSound>();
            car_ = car.get_component<CarController>();
        });
    }
    // Counts each time the impact clip was played since the start, so a repeated thud shows as 2.
    long thuds() const {
        return std::count(audio_->effects().begin(), audio_->effects().end(),
                          std::string("audio/impact.wav"));
    }

    std::shared_ptr<HeadlessAudio> audio_ = std::make_shared<HeadlessAudio>();
    CarController* car_ = nullptr;
};

TEST_F(CarSoundTest, HittingAWallThudsOnceForTheCrash) {
    load_road(true);
    // The second argument is the throttle and the third the brake; the car holds them until the
    // next call.
    car_->move(0.0f, 1.0f, 0.0f);
    run_for(1.0);
    ASSERT_EQ(thuds(), 0) << "setting off is not a crash";
    // Stops just short of the wall to read the speed before the crash. The time limit ends the
    // loop if the car never gets there.
    while (car_->object().world_position().z < 36.0f && engine_.time().game_time() < 20.0)
        frame();
    ASSERT_GT(car_->speed(), 10.0f) << "the car reaches the wall at speed";
    // Goes on well past the impact, so that a car still pressing against the wall at full throttle
    // would be caught thudding again.
    run_for(2.0);
    EXPECT_EQ(thuds(), 1);
}

TEST_F(CarSoundTest, HardDrivingOnAnOpenRoadNeverThuds) {
    load_road(false);
    car_->move(0.0f, 1.0f, 0.0f);
    run_for(6.0);
    // Makes sure the braking that follows starts from a real speed; otherwise it would prove
    // nothing.
    ASSERT_GT(car_->speed(), 15.0f);
    car_->move(0.0f, 0.0f, 1.0f);
    run_for(4.0);
    EXPECT_LT(car_->speed(), 1.0f);
    EXPECT_EQ(thuds(), 0);
}

// Every clip is the same short tone: enough to hear whether the squeal is held.
class ToneAssets final : public AssetSource {
  public:
    std::optional<std::vector<std::byte>> read(std::string_view) const override {
        return testing::wav_file(testing::tone(1000, 1.0));
    }
    std::vector<std::string> list(std::string_view) const override { return {}; }
    std::string describe(std::string_view path) const override { return std::string(path); }
};

TEST_F(CarSoundTest, ASlidingCarSquealsUntilItGripsAgain) {
    auto mixer = std::make_shared<Mixer>();
    auto heard = std::make_shared<MixerAudio>(mixer, engine_.services());
    engine_.services().provide<AssetSource>(std::make_shared<ToneAssets>());
    // Must come before load_road, which provides the silent backend when it finds none.
    engine_.services().provide<AudioBackend>(heard);
    load_road(false);
    auto step = [&] {
        frame();
        heard->update(engine_, std::nullopt);
        std::vector<float> block(2 * 735);
        // Rendering a block each frame moves the mixer's voices on, so that a fading one can
        // finish and drop out of the count.
        mixer->render(block);
    };
    car_->move(0.0f, 1.0f, 0.0f);
    for (int i = 0; i < 120; ++i)
        step();
    EXPECT_EQ(mixer->voice_count(), 1u) << "driving straight: the engine alone";

    // Pushed sideways a little more each frame, too gently for a crash.
    RigidBody* body = car_->body();
    // Six pushes of 2.5 m/s add up to 15 m/s, a clear slide, while no single frame sees a jump
    // like that of hitting a wall.
    for (int i = 0; i < 6; ++i) {
        body->set_velocity(body->velocity() + glm::vec3(2.5f, 0.0f, 0.0f));
        step();
    }
    EXPECT_EQ(mixer->voice_count(), 2u) << "sliding: the engine and the squeal";
    // No more pushes: these frames give the tyres time to stop the slide and the squeal time to
    // fade out.
    for (int i = 0; i < 120; ++i)
        step();
    EXPECT_EQ(mixer->voice_count(), 1u) << "gripping again: the squeal has faded";
}

}  // namespace
}  // namespace lakerace
