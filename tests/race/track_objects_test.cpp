/*
 * Tests the things a car meets on the track: bumps that spin a rival, rings that turn, are
 * collected and raise an effect, and a volume that stops rivals. The first fixture delivers
 * trigger entries by hand and steps frames, so a test controls the moment of contact and the frame
 * time. A pickup works through the session: it sets a flag, and the effect component takes the
 * flag on a later frame, shows its object and schedules the hide. The second fixture uses real
 * physics, where driving into the volume causes the entry.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/audio/headless_audio.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/bullet_physics.h"
#include "platform/physics/rigid_body.h"
#include "race/effect_on.h"
#include "race/race_fixture.h"
#include "race/racer_hit.h"
#include "race/ring_collect.h"
#include "race/rotate_ring.h"
#include "race/stop_race_car.h"
#include "state/names.h"

namespace lakerace {
namespace {

// How far an object has turned about the vertical, anticlockwise seen from above, in degrees.
double yaw_degrees(const SceneObject& object) {
    // A positive turn about +Y swings the object's right side towards -Z, hence the minus sign: 25
    // degrees gives right = (cos 25, 0, -sin 25). The result lies between -180 and 180.
    glm::vec3 right = object.world_rotation() * glm::vec3(1, 0, 0);
    return glm::degrees(std::atan2(-right.z, right.x));
}

SceneObject& tagged(Scene& scene, const char* name, const char* tag) {
    SceneObject& object = scene.create_object(name);
    object.set_tag(tag);
    return object;
}

class TrackObjectsTest : public testing::RaceFixture {
  protected:
    TrackObjectsTest() {
        engine_.services().provide<AudioBackend>(audio_);
        add_scene("race_track_lake", [this](Scene& scene) {
            hit_ = &scene.create_object("Bump").add_component<racerHit>();
            spun_ = &tagged(scene, "Level1Car1", "Champion");
            tagged(scene, "Level1Car2", "Champion Second");
            player_ = &tagged(scene, "Player Car", "Player");

            // Sits on an object other than the one it shows, so hiding the sparkle leaves the
            // component running.
            effect_ = &scene.create_object("Effects").add_component<EffectOn>();
            SceneObject& sparkle = scene.create_object("Sparkle");
            sparkle.set_active(false);
            effect_->effectEternal = sparkle;
            // The pickup is a child of the ring because collecting it removes the parent, shine
            // included.
            for (const char* name : {"Ring1", "Ring2"}) {
                SceneObject& ring = scene.create_object(name);
                ring.add_component<RotateRing>();
                ring.add_child("Pickup").add_component<RingCollect>();
                ring.add_child("Shine");
            }
            scene.create_object("LoosePickup").add_component<RingCollect>();
        });
        enter("race_track_lake");
    }

    SceneObject& find(const char* path) { return *active_scene().find(path); }
    void collect(const char* pickup, SceneObject& car) {
        find(pickup).get_component<RingCollect>()->deliver_trigger_enter(car);
    }

    std::shared_ptr<HeadlessAudio> audio_ = std::make_shared<HeadlessAudio>();
    racerHit* hit_ = nullptr;
    SceneObject* spun_ = nullptr;
    SceneObject* player_ = nullptr;
    EffectOn* effect_ = nullptr;
};

TEST_F(TrackObjectsTest, AHitSpinsTheChampionCarByAnAngleThatGrowsWithTheFrameTime) {
    struct Case {
        const char* what;
        double frame_seconds;
        double time_scale;
        double degrees;
    };
    // 25 degrees at 1/60 s is 1500 degrees a second of game time, so 1/30 s gives 50 and a time
    // scale of 0 gives none.
    const Case cases[] = {
        {"60 frames a second", 1.0 / 60.0, 1.0, 25.0},
        {"30 frames a second", 1.0 / 30.0, 1.0, 50.0},
        {"paused", 1.0 / 60.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        spun_->set_world_rotation(glm::quat(1, 0, 0, 0));
        engine_.time().set_time_scale(c.time_scale);
        // Runs before the hit so that the spin uses this case's frame time.
        frame(c.frame_seconds);
        // The second rival only holds the word in its tag: it sets off the hit, and the car
        // tagged exactly "Champion" spins.
        hit_->deliver_trigger_enter(find("Level1Car2"));
        EXPECT_NEAR(yaw_degrees(*spun_), c.degrees, 1e-3);
        EXPECT_EQ(hit_->playerobject.get(), spun_);
        EXPECT_NEAR(yaw_degrees(find("Level1Car2")), 0.0, 1e-6);
    }
}

TEST_F(TrackObjectsTest, AHitIgnoresThePlayerAndTurnsNothingWithoutAnExactChampion) {
    hit_->deliver_trigger_enter(*player_);
    EXPECT_NEAR(yaw_degrees(*spun_), 0.0, 1e-6);
    EXPECT_FALSE(hit_->playerobject);

    // Holds the word, so the car sets off a hit, but the exact search then finds no car to turn.
    spun_->set_tag("Champions");
    hit_->deliver_trigger_enter(*spun_);
    EXPECT_NEAR(yaw_degrees(*spun_), 0.0, 1e-6);
    EXPECT_FALSE(hit_->playerobject);
}

TEST_F(TrackObjectsTest, CollectingARingRemovesItAndShowsTheEffectForThreeSecondsOfTheFirstPickup) {
    // A handle turns false once its object is destroyed, which is how removal is seen below.
    Handle<SceneObject> ring1 = find("Ring1");
    collect("Ring1/Pickup", *spun_);
    EXPECT_TRUE(ring1);
    EXPECT_EQ(session().ring_effect, 0);
    EXPECT_TRUE(audio_->effects().empty());

    collect("Ring1/Pickup", *player_);
    EXPECT_FALSE(ring1);
    EXPECT_EQ(session().ring_effect, 1);
    EXPECT_EQ(audio_->effects(), std::vector<std::string>{std::string(sound::kRingChime)});
    frame();
    EXPECT_EQ(session().ring_effect, 0);
    EXPECT_TRUE(find("Sparkle").active_self());
    EXPECT_EQ(log_.sink().count("111"), 1u);

    // The hides fall due about 3 s and 4 s after the first pickup. At about 2.9 s the sparkle
    // shows, at 3.1 s the first hide has come, and the second pickup has not put it off.
    run_for(1.0);
    collect("Ring2/Pickup", *player_);
    frame();
    EXPECT_EQ(log_.sink().count("111"), 2u);
    run_for(1.9);
    EXPECT_TRUE(find("Sparkle").active_self());
    run_for(0.2);
    EXPECT_FALSE(find("Sparkle").active_self());
    // The second pickup's hide still comes, a second later, and changes nothing.
    EXPECT_EQ(engine_.scheduler().pending(effect_, "effects"), 1u);
    run_for(1.0);
    EXPECT_EQ(engine_.scheduler().pending(effect_, "effects"), 0u);
    EXPECT_FALSE(find("Sparkle").active_self());
}

TEST_F(TrackObjectsTest, APickupWithoutARingStillRaisesTheEffect) {
    collect("LoosePickup", *player_);
    EXPECT_EQ(session().ring_effect, 1);
    EXPECT_TRUE(active_scene().find("LoosePickup"));
}

// The flag stays raised, so the pickup is not lost while the object is unset.
TEST_F(TrackObjectsTest, AnEffectWithoutItsObjectWaitsAndIsReportedOnce) {
    effect_->effectEternal.reset();
    collect("Ring1/Pickup", *player_);
    frames(10);
    EXPECT_EQ(log_.sink().count("111"), 0u);
    EXPECT_EQ(log_.sink().count("EffectOn on \"Effects\": effectEternal is not set"), 1u);
    EXPECT_EQ(session().ring_effect, 1);
}

TEST_F(TrackObjectsTest, RingsSpinFiftyDegreesASecondOfGameTime) {
    SceneObject& ring = find("Ring2");
    // Frames already run may have turned the ring, so the angle is measured from zero.
    ring.local().rotation = glm::quat(1, 0, 0, 0);
    run_for(1.0);
    EXPECT_NEAR(glm::degrees(glm::angle(ring.world_rotation())), 50.0, 1e-2);
    // The angle carries no sign, so the axis confirms the direction of the turn.
    EXPECT_NEAR(glm::axis(ring.world_rotation()).z, 1.0, 1e-4);
    engine_.time().set_time_scale(0.0);
    run_for(1.0);
    EXPECT_NEAR(glm::degrees(glm::angle(ring.world_rotation())), 50.0, 1e-2);
}

// A car driving through a stop volume on the real physics.
class StopRaceCarTest : public testing::RaceFixture {
  protected:
    StopRaceCarTest() {
        BulletPhysics::install(engine_);
        add_scene("race_track_lake", [](Scene& scene) {
            SceneObject& stop = scene.create_object("StopZone");
            stop.local().position = {0, 0, 10};
            auto& volume = stop.add_component<BoxCollider>();
            volume.isTrigger = true;
            // 20 m across and centred on x = 0, so cars at -3 and 3 both drive into it and their
            // tags decide.
            volume.size = {20, 4, 2};
            stop.add_component<StopRaceCar>();
            for (auto [name, tag, x] : {std::tuple{"Level1Car1", "Champion", -3.0f},
                                        std::tuple{"Player Car", "Player", 3.0f}}) {
                SceneObject& car = scene.create_object(name);
                car.set_tag(tag);
                car.local().position = {x, 0, 0};
                car.add_component<BoxCollider>();
                // There is no floor, so with gravity the cars would fall while driving to the
                // volume.
                car.add_component<RigidBody>().useGravity = false;
            }
        });
        enter("race_track_lake");
        for (const char* name : {"Level1Car1", "Player Car"})
            active_scene().find(name)->get_component<RigidBody>()->set_velocity({0, 0, 10});
    }
};

TEST_F(StopRaceCarTest, AChampionDrivingInStopsThereWhileThePlayerDrivesOn) {
    // At 10 m/s two seconds would take both cars about 20 m, so a rival short of 10 has been
    // stopped at the volume.
    run_for(2.0);
    SceneObject& rival = *active_scene().find("Level1Car1");
    SceneObject& player = *active_scene().find("Player Car");
    EXPECT_TRUE(rival.get_component<RigidBody>()->is_kinematic());
    EXPECT_FALSE(player.get_component<RigidBody>()->is_kinematic());
    EXPECT_LT(rival.world_position().z, 10.0f);
    EXPECT_GT(player.world_position().z, 15.0f);
}

}  // namespace
}  // namespace lakerace
