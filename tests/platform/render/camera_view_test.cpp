// The camera the world is drawn from, as the race switches its cameras, and its projection.
#include <gtest/gtest.h>

#include "platform/render/camera_view.h"
#include "platform/render/orbit_camera.h"
#include "platform/vehicle/camera_path.h"
#include "platform/vehicle/drive_camera.h"
#include "support/engine_fixture.h"

namespace lakerace {
namespace {

// Builds one scene whose three possible cameras sit at world x 1, 2 and 3, so the x of the pose
// that find_camera returns tells which one it chose. The tests then disable or deactivate cameras
// one after another and check what takes over.
class CameraViewTest : public testing::EngineFixture {
  protected:
    CameraViewTest() {
        add_scene("race", [](Scene& scene) {
            SceneObject& cameras = scene.create_object("Cameras");
            cameras.local().position = {0.0f, 50.0f, 0.0f};
            SceneObject& drive = cameras.add_child("Drive Camera");
            drive.set_tag("MainCamera");
            drive.local().position = {1.0f, 0.0f, 0.0f};
            drive.add_component<DriveCamera>();
            SceneObject& intro = cameras.add_child("Intro Camera 1");
            intro.add_component<CameraPath>().fieldOfView = 40.0f;
            intro.local().position = {2.0f, 0.0f, 0.0f};
            cameras.add_child("Spare").set_tag("MainCamera");
            cameras.find_child("Spare")->local().position = {3.0f, 0.0f, 0.0f};
        });
        EXPECT_TRUE(engine_.scenes().load_now("race").ok());
        frame();
    }

    // Returns -1 when there is no camera, a value none of the cameras in the scene can give.
    float camera_x() {
        std::optional<CameraPose> pose = find_camera(engine_.scenes());
        return pose ? pose->position.x : -1.0f;
    }
    float field_of_view() {
        std::optional<CameraPose> pose = find_camera(engine_.scenes());
        return pose ? pose->fov_degrees : -1.0f;
    }
    SceneObject& find(const char* path) { return *active_scene().find(path); }
};

TEST_F(CameraViewTest, TheDriveCameraFirstThenTheMainCameraTagThenACameraByName) {
    EXPECT_EQ(camera_x(), 1.0f);
    EXPECT_EQ(field_of_view(),
              find("Cameras/Drive Camera").get_component<DriveCamera>()->field_of_view());
    // Only the component goes off. The object stays active and tagged, so the position is still 1,
    // but the field of view now falls back to the constant.
    find("Cameras/Drive Camera").get_component<DriveCamera>()->set_enabled(false);
    EXPECT_EQ(camera_x(), 1.0f) << "still tagged MainCamera";
    EXPECT_EQ(field_of_view(), kCameraFieldOfViewDegrees);
    find("Cameras/Drive Camera").set_active(false);
    EXPECT_EQ(camera_x(), 3.0f) << "the other MainCamera";
    // With both tagged objects inactive, the choice goes by name. The "Cameras" group would have
    // given x 0, so 2 proves that the intro camera won.
    find("Cameras/Spare").set_active(false);
    EXPECT_EQ(camera_x(), 2.0f) << "the intro camera, not the \"Cameras\" group";
    EXPECT_EQ(field_of_view(), 40.0f) << "its path's field of view";
    // The "Cameras" group is still active here, so an empty result shows that it never counts as a
    // camera.
    find("Cameras/Intro Camera 1").set_active(false);
    EXPECT_FALSE(find_camera(engine_.scenes()));
}

TEST(CameraMatrixTest, WhatIsAheadLandsMidScreenAndWhatIsBehindIsCut) {
    // The quarter turn about Y points the view along +X, so (30, 2, 0) lies 20 units ahead and
    // (-10, 2, 0) lies 20 behind.
    CameraPose pose{{10.0f, 2.0f, 0.0f}, axis_rotation(Axis::kY, 90.0f)};
    glm::mat4 matrix = camera_matrix(pose, 16.0f / 9.0f);
    glm::vec4 ahead = matrix * glm::vec4(30.0f, 2.0f, 0.0f, 1.0f);
    ASSERT_GT(ahead.w, 0.0f);
    EXPECT_NEAR(ahead.x / ahead.w, 0.0f, 1e-4f);
    EXPECT_NEAR(ahead.y / ahead.w, 0.0f, 1e-4f);
    EXPECT_LT((matrix * glm::vec4(-10.0f, 2.0f, 0.0f, 1.0f)).w, 0.0f);
    glm::vec4 above = matrix * glm::vec4(30.0f, 6.0f, 0.0f, 1.0f);
    EXPECT_GT(above.y / above.w, 0.0f) << "+Y is up on screen";
    pose.fov_degrees = 30.0f;
    glm::vec4 narrower = camera_matrix(pose, 16.0f / 9.0f) * glm::vec4(30.0f, 6.0f, 0.0f, 1.0f);
    // Height on screen goes with 1 / tan(half the angle). Tan 15° is about 0.268, so the factor
    // 1.5 holds only while the pose's default field of view is wider than about 44 degrees.
    EXPECT_GT(narrower.y / narrower.w, 1.5f * above.y / above.w) << "a narrower view magnifies";
}

// The menu's camera keeps its distance and height while it circles, always facing the centre.
TEST_F(CameraViewTest, AnOrbitCameraCirclesItsCentreLookingAtIt) {
    SceneObject& object = find("Cameras/Spare");
    auto& orbit = object.add_component<OrbitCamera>();
    orbit.center = {5.0f, 0.0f, -3.0f};
    orbit.radius = 20.0f;
    orbit.height = 8.0f;
    orbit.speed = 10.0f;
    glm::vec3 centre(5.0f, 0.0f, -3.0f);
    glm::vec3 last{0.0f};
    for (double seconds : {0.0, 4.5, 9.0}) {
        orbit.place(seconds);
        glm::vec3 at = object.world_position();
        EXPECT_NEAR(glm::length(glm::vec2(at.x - centre.x, at.z - centre.z)), 20.0f, 1e-3f);
        // The parent sits at y 50, so a world height of 8 shows that the orbit is placed in world
        // space, not relative to the parent.
        EXPECT_NEAR(at.y, 8.0f, 1e-4f);
        glm::vec3 look = object.world_rotation() * glm::vec3(0, 0, 1);
        EXPECT_GT(glm::dot(look, glm::normalize(centre - at)), 0.9999f) << seconds;
        if (seconds > 0.0) {
            EXPECT_GT(glm::distance(at, last), 1.0f) << "it moves";
        }
        last = at;
    }
}

}  // namespace
}  // namespace lakerace
