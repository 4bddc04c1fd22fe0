/*
 * Flies a camera along a short path and checks where it is and which way it faces as game time
 * passes. The fixture loads the scene with the camera switched off, and switching it on starts the
 * flight from the first point. The tests then step frames and compare the camera's world pose with
 * the authored points, or with itself a frame earlier for smoothness. They also cover a path
 * carried by another object, a pause, and a path that loses its points.
 */
#include <gtest/gtest.h>

#include "platform/vehicle/camera_path.h"
#include "support/engine_fixture.h"

namespace lakerace {
namespace {

using namespace testing;

// Three points round a corner, each looking at a different spot, flown in 2 s.
class CameraPathTest : public EngineFixture {
  protected:
    CameraPathTest() {
        add_scene("intro", [&](Scene& scene) {
            camera_ = &scene.create_object("Intro Camera");
            path_ = &camera_->add_component<CameraPath>();
            // Each entry is a position followed by the spot to look at, three numbers each.
            path_->points = {{0, 10, 0, 0, 0, 50}, {20, 5, 20, 40, 0, 20}, {40, 2, 0, 40, 0, -30}};
            path_->duration = 2.0f;
            camera_->set_active(false);
        });
        EXPECT_TRUE(engine_.scenes().load_now("intro").ok());
        frame();
    }
    glm::vec3 point(size_t i) const {
        return {path_->points[i][0], path_->points[i][1], path_->points[i][2]};
    }
    // How squarely the camera looks at point i's target (1 dead on).
    float looking_at(size_t i) const {
        glm::vec3 target{path_->points[i][3], path_->points[i][4], path_->points[i][5]};
        // The camera looks along its local +Z, so turning that axis by its world rotation gives
        // the view direction.
        glm::vec3 look = camera_->world_rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
        return glm::dot(look, glm::normalize(target - camera_->world_position()));
    }
    float off(size_t i) const { return glm::distance(camera_->world_position(), point(i)); }

    SceneObject* camera_ = nullptr;
    CameraPath* path_ = nullptr;
};

TEST_F(CameraPathTest, PassesThroughItsPointsInGameTimeAndStaysAtTheLast) {
    struct Case {
        const char* name;
        double step;
    };
    // Both rates fly the same camera, so the second pass also checks that switching it on again
    // restarts the path.
    for (const Case& c : {Case{"60 fps", 1.0 / 60.0}, Case{"30 fps", 1.0 / 30.0}}) {
        SCOPED_TRACE(c.name);
        camera_->set_active(true);
        EXPECT_LT(off(0), 1e-4f) << "at the first point as soon as it is switched on";
        EXPECT_GT(looking_at(0), 0.9999f);
        // Three points make two spans of 1 s each in a 2 s flight, so 0.5 s lies well inside the
        // first, away from both its ends.
        run_for(0.5, c.step);
        EXPECT_GT(off(0), 1.0f);
        EXPECT_GT(off(1), 1.0f);
        run_for(0.5, c.step);
        EXPECT_LT(off(1), 1e-3f) << "halfway through the time, at the middle point";
        EXPECT_GT(looking_at(1), 0.9999f);
        run_for(1.0, c.step);
        EXPECT_LT(off(2), 1e-3f);
        EXPECT_GT(looking_at(2), 0.9999f);
        run_for(1.0, c.step);
        EXPECT_LT(off(2), 1e-3f) << "stays at the end";
        camera_->set_active(false);
    }
}

TEST_F(CameraPathTest, MovesSmoothlyWithoutKinksAtThePoints) {
    camera_->set_active(true);
    glm::vec3 before = camera_->world_position();
    frame();
    glm::vec3 step = camera_->world_position() - before;
    float worst = 0.0f;
    // At 60 frames a second the flight takes 120 frames. The first step and these 118 end one
    // short of that, so the halt at the last point is not taken for a kink.
    for (int i = 0; i < 118; ++i) {
        before = camera_->world_position();
        frame();
        glm::vec3 next = camera_->world_position() - before;
        // Comparing steps as vectors catches a sudden change of speed as well as one of direction.
        worst = std::max(worst, glm::distance(next, step));
        step = next;
    }
    // Up to 0.7 m a frame; a corner at a point would turn that step by metres at once.
    EXPECT_LT(worst, 0.15f);
}

TEST_F(CameraPathTest, FliesInTheFrameOfTheObjectItIsRelativeTo) {
    SceneObject& car = active_scene().create_object("Car");
    car.local().position = {100.0f, 1.0f, 50.0f};
    car.rotate(Axis::kY, 90.0f);  // facing +X: its left, +X in its frame, is world -Z
    path_->relativeTo = &car;
    camera_->set_active(true);
    // The first point is straight above the car's origin, so the car's turn does not move it: 1 +
    // 10 = 11 m up.
    EXPECT_LT(glm::distance(camera_->world_position(), glm::vec3(100.0f, 11.0f, 50.0f)), 1e-3f);
    run_for(2.0);
    // The last point, (40, 2, 0) in the car's frame, looking at (40, 0, -30) there.
    EXPECT_LT(glm::distance(camera_->world_position(), glm::vec3(100.0f, 3.0f, 10.0f)), 1e-3f);
    glm::vec3 look = camera_->world_rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    // The target (40, 0, -30) lies at (70, 1, 10) in the world; less the camera's (100, 3, 10),
    // that is (-30, -2, 0).
    EXPECT_GT(glm::dot(look, glm::normalize(glm::vec3(-30.0f, -2.0f, 0.0f))), 0.9999f);
}

TEST_F(CameraPathTest, HoldsStillWhilePausedAndWithoutPoints) {
    camera_->set_active(true);
    run_for(0.5);
    engine_.time().set_time_scale(0.0);
    glm::vec3 paused = camera_->world_position();
    run_for(1.0);
    // Compared exactly: with game time stopped the camera must not drift at all.
    EXPECT_EQ(camera_->world_position(), paused);

    engine_.time().set_time_scale(1.0);
    // Emptied in mid-flight with time running again: the camera keeps its last pose, and pose_at
    // has none to give.
    path_->points.clear();
    run_for(1.0);
    EXPECT_EQ(camera_->world_position(), paused);
    EXPECT_FALSE(path_->pose_at(0.0));
}

}  // namespace
}  // namespace lakerace
