/*
 * Sends a car at a steady speed along +z through trigger boxes on the Bullet backend, and checks
 * that the passes are counted, the finish stage appears and the level is won. The fixture installs
 * the physics and describes the scene, writes the mode and level, and then enters the scene, so
 * the race starts with those choices stored. The car gets its velocity last, after the first frame
 * has run.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "platform/physics/box_collider.h"
#include "platform/physics/bullet_physics.h"
#include "race/player_race_complete.h"
#include "race/race_fixture.h"
#include "race/race_scene.h"
#include "state/names.h"

namespace lakerace {
namespace {

using testing::RaceScene;

BoxCollider& add_trigger(SceneObject& object, float z) {
    object.local().position = {0, 0, z};
    auto& volume = object.add_component<BoxCollider>();
    volume.isTrigger = true;
    volume.size = {8, 4, 1};
    return volume;
}

// Level 1 on the real physics: the player's car drives straight through the six checkpoints
// of the level's set and then through the finish line, which sits under the final stretch.
class RacePhysicsTest : public testing::RaceFixture {
  protected:
    RacePhysicsTest() {
        BulletPhysics::install(engine_);
        add_scene("race_track_lake", [this](Scene& scene) {
            race_.build(scene);
            SceneObject& set = *race_.checkpoint_sets[0];
            auto& rearm = *set.get_component<LapColliderEnable>();
            // Adds checkpoints 2 to 5, which join those already in the set to make six.
            for (int i = 2; i < 6; ++i) {
                SceneObject& checkpoint = set.add_child(fmt::format("Checkpoint{}", i));
                checkpoint.add_component<LapCheckCounter>();
                rearm.AllColliders.emplace_back(checkpoint);
            }
            // Index 0 lands at z = 10 and index 5 at z = 60, which leaves the finish line at 70
            // one more gap ahead.
            for (size_t i = 0; i < rearm.AllColliders.size(); ++i)
                add_trigger(*rearm.AllColliders[i], 10.0f * static_cast<float>(i + 1));
            // As a child of FinishLap, the line is inactive while that stage is hidden, so it
            // cannot end the race early.
            SceneObject& finish_line = race_.find("FinishLap").add_child("FinishLine");
            add_trigger(finish_line, 70.0f);
            finish_line.add_component<PlayerRaceComplete>();

            SceneObject& car = race_.find("PlayerBody");
            car.set_tag("Player");
            car.add_component<BoxCollider>();
            // Falling freely, the car would be about 4.9 m lower after one second and would miss
            // the boxes, which are 4 high.
            car.get_component<RigidBody>()->useGravity = false;
        });
        prefs_->set_int(prefs_key::kMode, 2);
        prefs_->set_int(prefs_key::kLevel, 1);
        enter("race_track_lake");
        car_ = &race_.find("PlayerBody");
        car_->get_component<RigidBody>()->set_velocity({0, 0, 20});
    }

    RaceScene race_;
    SceneObject* car_ = nullptr;
};

TEST_F(RacePhysicsTest, DrivingThroughTheCheckpointsAndTheFinishWinsTheLevel) {
    // Two seconds at 20 m/s cover about 40 m, past the first boxes but short of the sixth at 60.
    run_for(2.0);
    EXPECT_GT(session().level_checkpoints[0], 0);
    EXPECT_LT(session().level_checkpoints[0], 6);
    EXPECT_FALSE(race_.shown("FinishLap"));

    // Five seconds in all would carry a free car to about 100 m, so a stop near 70 comes from the
    // win.
    run_for(3.0);
    EXPECT_EQ(session().level_checkpoints[0], 6);
    EXPECT_TRUE(race_.shown("FinishLap"));
    EXPECT_FALSE(race_.shown("StartLap"));
    EXPECT_EQ(prefs_->get_int(prefs_key::level_complete(1)), 1);
    EXPECT_TRUE(race_.shown("WinBanner"));
    EXPECT_TRUE(car_->get_component<RigidBody>()->is_kinematic());

    // Frozen at the line: it moves no more.
    const float stopped_at = car_->world_position().z;
    EXPECT_NEAR(stopped_at, 70.0f, 2.0f);
    run_for(1.0);
    EXPECT_EQ(car_->world_position().z, stopped_at);
}

}  // namespace
}  // namespace lakerace
