// The wheel rays' grid of tree leaves: a ray must meet exactly the triangles Bullet's own walk
// of the tree meets, in the same order, or a car would stand on other ground than before.
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/bullet/leaf_grid.h"

namespace lakerace {
namespace {

// Records the triangles a walk of the tree hands over, in order.
struct Visits final : btTriangleCallback {
    void processTriangle(btVector3*, int, int triangle) override { met.push_back(triangle); }
    std::vector<int> met;
};

// Ground of many sizes of triangle on one tree: rolling terrain of 1.5 m squares, a road strip of
// long thin triangles across it, a wall standing on it and a ledge floating above, all with
// corners on the grid's 4 m cell lines here and there.
class LeafGridTest : public ::testing::Test {
  protected:
    LeafGridTest() {
        auto height = [](float x, float z) {
            return 0.3f * std::sin(x * 0.4f) * std::cos(z * 0.3f);
        };
        constexpr int kSide = 40;
        constexpr float kStep = 1.5f;
        for (int i = 0; i < kSide; ++i) {
            for (int j = 0; j < kSide; ++j) {
                float x0 = -30.0f + kStep * static_cast<float>(i);
                float z0 = -30.0f + kStep * static_cast<float>(j);
                float x1 = x0 + kStep;
                float z1 = z0 + kStep;
                quad({x0, height(x0, z0), z0}, {x1, height(x1, z0), z0}, {x1, height(x1, z1), z1},
                     {x0, height(x0, z1), z1});
            }
        }
        for (float x = -32.0f; x < 32.0f; x += 16.0f)
            quad({x, 0.5f, -4.0f}, {x + 16.0f, 0.6f, -4.0f}, {x + 16.0f, 0.6f, 4.0f},
                 {x, 0.5f, 4.0f});
        quad({-20.0f, 0.0f, 12.0f}, {20.0f, 0.0f, 12.0f}, {20.0f, 3.0f, 12.0f},
             {-20.0f, 3.0f, 12.0f});
        quad({8.0f, 2.0f, 8.0f}, {16.0f, 2.0f, 8.0f}, {16.0f, 2.0f, 16.0f}, {8.0f, 2.0f, 16.0f});

        mesh_ = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(indices_.size() / 3), indices_.data(), 3 * sizeof(int),
            static_cast<int>(vertices_.size()), vertices_[0].m_floats, sizeof(btVector3));
        tree_ = std::make_unique<btBvhTriangleMeshShape>(mesh_.get(), true);
        grid_.build(*tree_->getOptimizedBvh(), indices_.size() / 3);
    }

    void quad(btVector3 a, btVector3 b, btVector3 c, btVector3 d) {
        for (const btVector3& corner : {a, b, c, a, c, d}) {
            indices_.push_back(static_cast<int>(vertices_.size()));
            vertices_.push_back(corner);
        }
    }

    std::vector<int> walked(const btVector3& from, const btVector3& to) {
        Visits visits;
        tree_->performRaycast(&visits, from, to);
        return visits.met;
    }

    std::vector<int> gridded(const btVector3& from, const btVector3& to) {
        std::vector<int> met;
        EXPECT_TRUE(grid_.walk(from, to, met));
        return met;
    }

    std::vector<btVector3> vertices_;
    std::vector<int> indices_;
    std::unique_ptr<btTriangleIndexVertexArray> mesh_;
    std::unique_ptr<btBvhTriangleMeshShape> tree_;
    LeafGrid grid_;
};

TEST_F(LeafGridTest, WheelRaysEverywhereMeetTheTreesTrianglesInItsOrder) {
    ASSERT_FALSE(grid_.empty());
    int met_some = 0;
    // Down through every 0.25 m, cell lines and triangle corners included, a little tilted.
    for (float x = -34.0f; x <= 34.0f; x += 0.25f) {
        for (float z = -34.0f; z <= 34.0f; z += 0.25f) {
            const btVector3 from(x, 2.5f, z);
            const btVector3 to(x + 0.05f, -0.6f, z - 0.03f);
            const std::vector<int> expected = walked(from, to);
            ASSERT_EQ(gridded(from, to), expected) << "ray down at " << x << ", " << z;
            met_some += expected.empty() ? 0 : 1;
        }
    }
    EXPECT_GT(met_some, 0);
}

struct RayCase {
    const char* name;
    btVector3 from;
    btVector3 to;
};

class LeafGridRayTest : public LeafGridTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(LeafGridRayTest, MeetsTheTreesTrianglesInItsOrder) {
    const std::vector<int> expected = walked(GetParam().from, GetParam().to);
    EXPECT_EQ(gridded(GetParam().from, GetParam().to), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rays, LeafGridRayTest,
    ::testing::Values(RayCase{"StraightDownOnACellCorner", {4.0f, 3.0f, 8.0f}, {4.0f, -1.0f, 8.0f}},
                      RayCase{"AcrossManyCells", {-31.0f, 1.0f, -29.0f}, {29.0f, -0.5f, 31.0f}},
                      RayCase{"UpThroughTheLedge", {12.0f, -1.0f, 12.0f}, {12.0f, 5.0f, 12.0f}},
                      RayCase{"LevelIntoTheWall", {0.0f, 1.5f, 2.0f}, {0.0f, 1.5f, 20.0f}},
                      RayCase{"BesideTheGround", {60.0f, 3.0f, 0.0f}, {60.0f, -3.0f, 0.0f}},
                      RayCase{"FarAboveIt", {0.0f, 500.0f, 0.0f}, {0.0f, 499.0f, 0.0f}},
                      RayCase{"OfNoLength", {1.0f, 0.2f, 1.0f}, {1.0f, 0.2f, 1.0f}}),
    [](const ::testing::TestParamInfo<RayCase>& info) { return info.param.name; });

TEST_F(LeafGridTest, ARayThatIsNotFiniteIsLeftToTheTree) {
    std::vector<int> met;
    EXPECT_FALSE(grid_.walk(btVector3(NAN, 1.0f, 0.0f), btVector3(0.0f, -1.0f, 0.0f), met));
    EXPECT_FALSE(grid_.walk(btVector3(0.0f, 1.0f, 0.0f), btVector3(0.0f, -INFINITY, 0.0f), met));
    EXPECT_TRUE(met.empty());
}

}  // namespace
}  // namespace lakerace
