/*
 * Checks how physics worlds follow scenes: kept objects get a world of their own, an unloaded
 * scene's world goes, and a second installation takes over running bodies. A table of unusable
 * colliders then shows that each is left out with an error while the rest of the scene still runs.
 * The tests judge by where crates end up: a 1 m box resting on the floor has its centre at y =
 * 0.5.
 */
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/core/scene_object.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/sphere_collider.h"

namespace lakerace {
namespace {

using namespace testing;

class SceneWorldsTest : public PhysicsFixture {};

TEST_F(SceneWorldsTest, KeptObjectsHaveTheirOwnWorldAndAnUnloadedScenesWorldGoes) {
    RigidBody* kept = nullptr;
    RigidBody* left = nullptr;
    // Registered only so there is another scene to switch to later.
    add_scene("menu", [](Scene&) {});
    load([&](Scene& scene) {
        add_floor(scene);
        kept = &add_body(scene, "Kept", {0.0f, 2.0f, 0.0f}, true);
        left = &add_body(scene, "Left", {3.0f, 2.0f, 0.0f}, true);
    });
    frame();
    EXPECT_EQ(physics_.world_count(), 1u);

    // The object changes worlds while its body is already being simulated, so the count rises to
    // two: one for the scene and one for kept objects.
    engine_.scenes().keep_across_switches(kept->object());
    // Two seconds of free fall is nearly 20 m, so the kept crate ends far below the -2 limit,
    // while the other one has time to settle.
    run_for(2.0);
    EXPECT_EQ(physics_.world_count(), 2u);
    EXPECT_NEAR(left->object().world_position().y, 0.5f, 0.05f);
    // In a world of its own, the kept crate falls past the race scene's floor.
    EXPECT_LT(kept->object().world_position().y, -2.0f);

    // The switch is requested first and a frame is run before anything is measured, so the old
    // scene is gone by then.
    ASSERT_TRUE(engine_.scenes().request_switch("menu").ok());
    frame();
    // Measured after the switch, so the last check shows that the kept crate is still being
    // simulated and was not merely left where it was.
    float falling = kept->object().world_position().y;
    frames(10);
    EXPECT_EQ(physics_.world_count(), 1u);
    EXPECT_LT(kept->object().world_position().y, falling);
}

TEST_F(SceneWorldsTest, PhysicsInstalledAgainTakesOverWhatIsRunning) {
    RigidBody* crate = nullptr;
    load([&](Scene& scene) {
        add_floor(scene);
        crate = &add_body(scene, "Crate", {0.0f, 3.0f, 0.0f}, true);
    });
    frame();
    // The scene is already loaded and is not loaded again, so the new physics has to pick up the
    // existing bodies itself. From here on the test asks `again`, because physics_ still refers to
    // the first installation.
    BulletPhysics& again = BulletPhysics::install(engine_);
    EXPECT_EQ(BulletPhysics::of(engine_), &again);
    EXPECT_EQ(again.world_count(), 1u);
    run_for(3.0);
    EXPECT_TRUE(crate->simulated());
    EXPECT_NEAR(crate->object().world_position().y, 0.5f, 0.05f);
}

// `add` puts one unusable collider on the object it is given and returns it, so the test can ask
// later whether it joined the world.
struct BrokenCase {
    const char* name;
    std::function<Collider&(SceneObject&)> add;
    const char* error;
};

// The fixture is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class BrokenVolumeTest : public SceneWorldsTest,
                         public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenVolumeTest, IsLeftOutWithAnErrorNamingItsObjectAndTheRestRuns) {
    Collider* broken = nullptr;
    RigidBody* crate = nullptr;
    load([&](Scene& scene) {
        add_floor(scene);
        SceneObject& track = scene.create_object("Track");
        // The parent gives the error a path to name, "Track/Broken", and gives the MovingMesh case
        // an object above the mesh to carry a RigidBody.
        broken = &GetParam().add(track.add_child("Broken"));
        crate = &add_body(scene, "Crate", {0.0f, 3.0f, 0.0f}, true);
    });
    run_for(3.0);
    EXPECT_TRUE(log_.sink().contains(GetParam().error)) << GetParam().error;
    EXPECT_FALSE(broken->in_world());
    // The crate lands on the floor, so one bad collider does not stop the others from being
    // simulated.
    EXPECT_NEAR(crate->object().world_position().y, 0.5f, 0.05f);
}

// The arrays are stored as given, without a check, which lets the cases below build broken meshes.
MeshCollider& add_mesh(SceneObject& object, std::vector<float> vertices,
                       std::vector<int> triangles) {
    auto& mesh = object.add_component<MeshCollider>();
    mesh.vertices = std::move(vertices);
    mesh.triangles = std::move(triangles);
    return mesh;
}

INSTANTIATE_TEST_SUITE_P(
    Volumes, BrokenVolumeTest,
    ::testing::Values(
        BrokenCase{"MeshIndexOutside",
                   [](SceneObject& o) -> Collider& {
                       // Nine values make three vertices, so the valid indices are 0 to 2; the 5
                       // at entry 2 is the first one outside.
                       return add_mesh(o, {0, 0, 0, 1, 0, 0, 0, 0, 1}, {0, 2, 5});
                   },
                   "MeshCollider on \"Track/Broken\": mesh triangle index 5 (entry 2) is outside "
                   "the 3 vertices; it takes no part in physics"},
        BrokenCase{"MeshVertexCut",
                   [](SceneObject& o) -> Collider& {
                       // Five values make one full vertex and leave two over. The indices are
                       // wrong for it too, but the error expected is the one about the vertices.
                       return add_mesh(o, {0, 0, 0, 1, 0}, {0, 1, 2});
                   },
                   "MeshCollider on \"Track/Broken\": mesh has 5 vertex values; it needs x, y, z "
                   "for each vertex; it takes no part in physics"},
        BrokenCase{"MeshWithoutTriangles",
                   [](SceneObject& o) -> Collider& {
                       return add_mesh(o, {0, 0, 0, 1, 0, 0, 0, 0, 1}, {0, 1});
                   },
                   "MeshCollider on \"Track/Broken\": mesh has 2 triangle indices; it needs "
                   "three for each triangle; it takes no part in physics"},
        BrokenCase{"FlatBox",
                   [](SceneObject& o) -> Collider& {
                       // One zero side is enough to refuse the box, even though the other two are
                       // positive.
                       return add_box(o, {2.0f, 0.0f, 1.0f});
                   },
                   "BoxCollider on \"Track/Broken\": box size (2, 0, 1) must be positive on every "
                   "axis; it takes no part in physics"},
        BrokenCase{"NegativeSphere",
                   [](SceneObject& o) -> Collider& {
                       auto& sphere = o.add_component<SphereCollider>();
                       sphere.radius = -1.0f;
                       return sphere;
                   },
                   "SphereCollider on \"Track/Broken\": sphere radius -1 must be positive; it "
                   "takes no part in physics"},
        BrokenCase{"CapsuleAxis",
                   [](SceneObject& o) -> Collider& {
                       auto& capsule = o.add_component<CapsuleCollider>();
                       // The first value past the three axes.
                       capsule.direction = 3;
                       return capsule;
                   },
                   "CapsuleCollider on \"Track/Broken\": capsule direction 3 must be 0 (X), 1 (Y) "
                   "or 2 (Z); it takes no part in physics"},
        BrokenCase{"MovingMesh",
                   [](SceneObject& o) -> Collider& {
                       // The mesh itself is well formed here; it is refused only because the body
                       // on its parent would move it.
                       o.parent()->add_component<RigidBody>();
                       return add_mesh(o, {0, 0, 0, 1, 0, 0, 0, 0, 1}, {0, 2, 1});
                   },
                   "MeshCollider on \"Track/Broken\": a triangle mesh cannot move with the "
                   "RigidBody above it; use it for scenery; it takes no part in physics"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace lakerace
