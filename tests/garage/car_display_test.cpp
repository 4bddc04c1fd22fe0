/*
 * Checks the two moving parts of the garage's showcase: a turntable that turns by itself and a
 * tyre that copies the world rotation of another object. The constructor only registers a scene
 * builder; the objects, and the pointers to them, exist once open_garage() has loaded the scene.
 * Tests then set rotations by hand, run frames or a stretch of time, and compare world rotations.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "garage/car_parent_tyre.h"
#include "garage/car_rotation.h"
#include "garage/garage_types.h"
#include "platform/core/type_registry.h"
#include "support/engine_fixture.h"

namespace lakerace {
namespace {

// The turntable and the rotation copy of the garage's showcase.
class CarDisplayTest : public ::lakerace::testing::EngineFixture {
  protected:
    CarDisplayTest() {
        register_garage_types(type_registry());
        add_scene("garage", [this](Scene& scene) {
            turntable_ = &scene.create_object("Turntable");
            turntable_->add_component<CarRotation>();

            SceneObject& body = scene.create_object("Body");
            // Body and Chassis are turned differently, so copying the wheel's local rotation
            // instead of its world rotation would leave the tyre wrong.
            body.local().rotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0));
            wheel_ = &body.add_child("Wheel");
            SceneObject& chassis = scene.create_object("Chassis");
            chassis.local().rotation = glm::angleAxis(glm::radians(-70.0f), glm::vec3(0, 1, 0));
            tyre_ = &chassis.add_child("Tyre");
            auto& copy = tyre_->add_component<CarParentTyre>();
            if (link_tyre_)
                copy.cartyre = wheel_;
        });
    }

    void open_garage() {
        ASSERT_TRUE(engine_.scenes().load_now("garage").ok());
        frame();  // the first-start frame
    }

    // Where the turntable's front (its -Z) points.
    glm::vec3 front() const { return turntable_->world_rotation() * glm::vec3(0, 0, -1); }

    // Read by the scene builder, so a change takes effect only when made before open_garage().
    bool link_tyre_ = true;
    SceneObject* turntable_ = nullptr;
    SceneObject* wheel_ = nullptr;
    SceneObject* tyre_ = nullptr;
};

TEST_F(CarDisplayTest, TurntableTurnsClockwiseSeenFromAboveAtFiftyDegreesASecond) {
    open_garage();
    // Clears any turn made in the first-start frame, so that the angle measured is just 1.8 s
    // times 50 degrees.
    turntable_->local().rotation = glm::quat(1, 0, 0, 0);
    run_for(1.8);  // 90 degrees
    glm::vec3 f = front();
    // Seen from above (+Y) with +X to the right, the front has swung from up (-Z) to the right.
    EXPECT_NEAR(f.x, 1.0f, 1e-3f);
    EXPECT_NEAR(f.z, 0.0f, 1e-3f);
}

TEST_F(CarDisplayTest, TurntableStandsStillWhileTheGameIsPaused) {
    open_garage();
    engine_.time().set_time_scale(0.0);
    glm::vec3 before = front();
    run_for(2.0);
    EXPECT_NEAR(glm::distance(front(), before), 0.0f, 1e-6f);
}

TEST_F(CarDisplayTest, TyreTakesTheWorldRotationOfItsSourceEveryFrame) {
    open_garage();
    wheel_->local().rotation = glm::angleAxis(glm::radians(40.0f), glm::vec3(0, 0, 1));
    frame();
    // A quaternion and its negative are the same rotation, so the absolute dot product is 1
    // whenever the two agree.
    EXPECT_NEAR(glm::abs(glm::dot(tyre_->world_rotation(), wheel_->world_rotation())), 1.0f, 1e-5f);

    wheel_->local().rotation = glm::angleAxis(glm::radians(-15.0f), glm::vec3(1, 0, 0));
    frame();
    EXPECT_NEAR(glm::abs(glm::dot(tyre_->world_rotation(), wheel_->world_rotation())), 1.0f, 1e-5f);
}

TEST_F(CarDisplayTest, TyreWithoutASourceStaysAsItIsAndSaysSoOnce) {
    link_tyre_ = false;
    open_garage();
    frames(10);
    EXPECT_EQ(tyre_->local().rotation, glm::quat(1, 0, 0, 0));
    // The reference is missing in every frame run here, yet it is reported once.
    EXPECT_EQ(log_.sink().count("CarParentTyre on \"Chassis/Tyre\": cartyre is not set"), 1u);
}

}  // namespace
}  // namespace lakerace
