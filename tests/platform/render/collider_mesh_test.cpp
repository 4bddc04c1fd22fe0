// The world's geometry from colliders: boxes and triangle meshes, hidden triggers, the lake,
// broken meshes, and the colours from the collider or by name.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/collider_mesh.h"
#include "support/engine_fixture.h"

namespace lakerace {
namespace {

// Builds colliders on objects in a nearly empty scene and checks the triangles and colours the
// renderer derives from them. Each test makes an object through the fixture, adds a box or mesh
// collider, sets its public fields and passes it to build_collider_mesh, or to collider_color when
// only the colour matters. The result is optional, so a test asserts it is present before reading
// its flat float array, where a vertex's position comes first and its normal next. Objects belong
// to the active scene, which the constructor must load before a test can create one.
class ColliderMeshTest : public testing::EngineFixture {
  protected:
    ColliderMeshTest() {
        add_scene("track", [](Scene&) {});
        // EXPECT rather than ASSERT, because a fatal assertion returns from its function and a
        // constructor cannot do that.
        EXPECT_TRUE(engine_.scenes().load_now("track").ok());
    }

    SceneObject& object(const std::string& name, const std::string& tag = "") {
        SceneObject& made = active_scene().create_object(name);
        made.set_tag(tag);
        return made;
    }

    // The smallest and largest x, y, z over the mesh's vertices.
    static std::pair<glm::vec3, glm::vec3> bounds(const ColliderMesh& mesh) {
        // Starts inside out so the first vertex replaces both corners; a mesh with no vertices
        // would come back with low above high.
        glm::vec3 low(1e9f), high(-1e9f);
        for (size_t i = 0; i < mesh.vertices.size(); i += ColliderMesh::kFloatsPerVertex) {
            glm::vec3 p(mesh.vertices[i], mesh.vertices[i + 1], mesh.vertices[i + 2]);
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
        return {low, high};
    }
};

TEST_F(ColliderMeshTest, ABoxIsTwelveTrianglesAroundItsCentreWithOutwardNormals) {
    auto& box = object("Barrier 1").add_component<BoxCollider>();
    box.size = {1.0f, 1.2f, 60.0f};
    box.center = {0.0f, 0.6f, 0.0f};
    std::optional<ColliderMesh> mesh = build_collider_mesh(box);
    ASSERT_TRUE(mesh);
    // Twelve triangles of three vertices each: corners are repeated for every triangle, not shared
    // through indices.
    EXPECT_EQ(mesh->vertex_count(), 36);
    auto [low, high] = bounds(*mesh);
    // Half the size either side of the centre: in y, 0.6 - 0.6 = 0 and 0.6 + 0.6 = 1.2.
    EXPECT_EQ(low, glm::vec3(-0.5f, 0.0f, -30.0f));
    EXPECT_EQ(high, glm::vec3(0.5f, 1.2f, 30.0f));
    for (size_t i = 0; i < mesh->vertices.size(); i += ColliderMesh::kFloatsPerVertex) {
        glm::vec3 p(mesh->vertices[i], mesh->vertices[i + 1], mesh->vertices[i + 2]);
        glm::vec3 n(mesh->vertices[i + 3], mesh->vertices[i + 4], mesh->vertices[i + 5]);
        // Measured from the box's centre, not the origin, a vertex lies on the side its normal
        // points to only if that normal faces outwards.
        EXPECT_GT(glm::dot(p - glm::vec3(0.0f, 0.6f, 0.0f), n), 0.0f);
    }
    EXPECT_EQ(mesh->color, kBarrierColor);
}

TEST_F(ColliderMeshTest, TriggersAreHiddenButTheLakeIsAWaterPlane) {
    auto& line = object("Lap 1 Line").add_component<BoxCollider>();
    line.isTrigger = true;
    EXPECT_FALSE(build_collider_mesh(line));

    auto& lake = object("Lake").add_component<BoxCollider>();
    lake.isTrigger = true;
    lake.size = {150.0f, 6.0f, 70.0f};
    std::optional<ColliderMesh> water = build_collider_mesh(lake);
    ASSERT_TRUE(water);
    // One flat rectangle of two triangles, 150 by 70 about the centre, hence the edges at -75 and
    // 35.
    EXPECT_EQ(water->vertex_count(), 6);
    auto [low, high] = bounds(*water);
    EXPECT_FLOAT_EQ(low.y, high.y);
    EXPECT_EQ(low.x, -75.0f);
    EXPECT_EQ(high.z, 35.0f);
    EXPECT_EQ(water->color, kLakeColor);
}

TEST_F(ColliderMeshTest, AMeshKeepsItsGoodTrianglesAndSkipsBrokenOnes) {
    auto& road = object("Road").add_component<MeshCollider>();
    road.vertices = {0, 0, 0, 10, 0, 0, 0, 0, 10, 10, 0, 10};
    road.triangles = {0, 2, 1, 1, 2, 3, 0, 1, 7, 2, -1, 0, 0, 0, 1, 3};
    std::optional<ColliderMesh> mesh = build_collider_mesh(road);
    ASSERT_TRUE(mesh);
    // Two good triangles; one index past the vertices, one negative, one degenerate, and a
    // dangling index at the end are all left out.
    EXPECT_EQ(mesh->vertex_count(), 6);
    // Float 4 is the y of the first vertex's normal; the road is flat, so it is vertical, and
    // either direction passes.
    EXPECT_FLOAT_EQ(std::abs(mesh->vertices[4]), 1.0f);
    EXPECT_EQ(mesh->color, kRoadColor);

    // With four vertices the valid indices are 0 to 3, so no triangle survives and there is no
    // mesh at all.
    road.triangles = {5, 6, 7};
    EXPECT_FALSE(build_collider_mesh(road));
}

TEST_F(ColliderMeshTest, ColoursComeFromTheColliderOrElseByShapeAndName) {
    // Left out, the colour is all zeros, which counts as unset and lets the shape and name decide.
    auto box = [&](const std::string& name, std::array<float, 4> color = {}) -> Collider& {
        auto& collider = object(name).add_component<BoxCollider>();
        collider.color = color;
        return collider;
    };
    auto& ribbon = object("Ribbon").add_component<MeshCollider>();
    ribbon.vertices = {0, 0, 0, 1, 0, 0, 0, 0, 1};
    ribbon.triangles = {0, 1, 2};
    const glm::vec4 red{0.85f, 0.1f, 0.1f, 1.0f};
    struct Case {
        const Collider& collider;
        glm::vec4 color;
    };
    // The second Ground shows that a collider's own colour beats its name, and Ribbon that a mesh
    // gets the road colour without being called Road.
    for (const Case& c : {Case{box("Player Car", {0.85f, 0.1f, 0.1f, 1.0f}), red},
                          Case{box("Ground"), kGroundColor}, Case{box("Lake"), kLakeColor},
                          Case{box("Ground", {0.85f, 0.1f, 0.1f, 1.0f}), red},
                          Case{ribbon, kRoadColor}, Case{box("Rock"), kSceneryColor}})
        EXPECT_EQ(collider_color(c.collider), c.color) << c.collider.object().path();
}

}  // namespace
}  // namespace lakerace
