// A body's pass over a triangle mesh is left out while the body is well clear of it: the box
// test that decides it must never call a box clear that a triangle comes near, or a body falls
// through the ground.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/core/scene_object.h"
#include "platform/physics/bullet/mesh_heights.h"
#include "platform/physics/mesh_collider.h"

namespace lakerace {
namespace {

using namespace testing;

// A 20 m square of ground at y = 0 in two triangles, and a 2 m high wall standing on its far
// edge at z = 10.
MeshHeights ground_and_wall() {
    MeshHeights heights;
    heights.build({-10, 0, -10, 10, 0, -10, 10, 0, 10, -10, 0, 10, -10, 2, 10, 10, 2, 10},
                  {0, 2, 1, 0, 3, 2, 3, 4, 5, 3, 5, 2});
    return heights;
}

struct BoxCase {
    const char* name;
    btVector3 low;
    btVector3 high;
    bool clear;
};

class MeshHeightsTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(MeshHeightsTest, TellsABoxClearOfEveryTrianglesBoundsByTheMargin) {
    EXPECT_EQ(ground_and_wall().clear_of(GetParam().low, GetParam().high, 0.1f), GetParam().clear);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, MeshHeightsTest,
    ::testing::Values(BoxCase{"HighAboveTheGround", {-1, 0.5f, -1}, {1, 1.5f, 1}, true},
                      BoxCase{"JustWithinTheMargin", {-1, 0.05f, -1}, {1, 1, 1}, false},
                      BoxCase{"ThroughTheGround", {-1, -0.5f, -1}, {1, 0.5f, 1}, false},
                      BoxCase{"BelowIt", {-1, -3, -1}, {1, -1, 1}, true},
                      BoxCase{"AgainstTheWall", {2, 0.5f, 8}, {4, 1.5f, 9.95f}, false},
                      BoxCase{"OverTheWall", {2, 2.5f, 8}, {4, 3.5f, 12}, true},
                      BoxCase{"BesideTheMesh", {30, -1, 30}, {32, 1, 32}, true},
                      BoxCase{"OverlappingTheMeshsEdge", {9, -1, -2}, {12, 1, 2}, false},
                      BoxCase{"NotFinite", {NAN, 0.5f, -1}, {1, 1.5f, 1}, false}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return info.param.name; });

TEST(MeshHeightsEmptyTest, AMeshWithoutTrianglesClearsNothing) {
    MeshHeights heights;
    heights.build({0, 0, 0}, {});
    EXPECT_TRUE(heights.empty());
    EXPECT_FALSE(heights.clear_of({0, 5, 0}, {1, 6, 1}, 0.1f));
}

// Bodies dropped onto ground that is a triangle mesh with a tall wall at its edge, however the
// ground is placed: they fall within its bounds but clear of its triangles, then land and stay.
struct FloorCase {
    const char* name;
    std::function<void(SceneObject&)> place;
    float top;  // the floor's height under the crate
};

class MeshFloorTest : public PhysicsFixture, public ::testing::WithParamInterface<FloorCase> {};

TEST_P(MeshFloorTest, ACrateDroppedOnAMeshFloorLandsOnIt) {
    RigidBody* crate = nullptr;
    load([&](Scene& scene) {
        SceneObject& floor = scene.create_object("Floor");
        auto& mesh = floor.add_component<MeshCollider>();
        mesh.vertices = {-20, 0, -20, 20, 0, -20, 20, 0, 20, -20, 0, 20, 20, 12, -20, 20, 12, 20};
        mesh.triangles = {0, 2, 1, 0, 3, 2, 1, 2, 5, 1, 5, 4};
        GetParam().place(floor);
        crate = &add_body(scene, "Crate", {0.0f, GetParam().top + 6.0f, 0.0f}, true);
    });
    run_for(3.0);
    EXPECT_NEAR(crate->object().world_position().y, GetParam().top + 0.5f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Floors, MeshFloorTest,
    ::testing::Values(FloorCase{"WhereItWasMade", [](SceneObject&) {}, 0.0f},
                      FloorCase{"Raised", [](SceneObject& f) { f.local().position.y = 4.0f; },
                                4.0f},
                      FloorCase{"RaisedAndTurned",
                                [](SceneObject& f) {
                                    f.local().position = {3.0f, 2.0f, -1.0f};
                                    f.local().rotation = axis_rotation(Axis::kY, 37.0f);
                                },
                                2.0f},
                      FloorCase{"UpsideDown",
                                [](SceneObject& f) {
                                    f.local().position.y = 1.0f;
                                    f.local().rotation = axis_rotation(Axis::kX, 180.0f);
                                },
                                1.0f}),
    [](const ::testing::TestParamInfo<FloorCase>& info) { return info.param.name; });

}  // namespace
}  // namespace lakerace
