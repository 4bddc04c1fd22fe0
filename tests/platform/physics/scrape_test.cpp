// A body rubbing along a wall or another body from the side reports where, which way the touch
// faces and how fast it slides; a body on the ground or touching nothing reports no scrape.
#include <gtest/gtest.h>

#include <optional>

#include "physics_fixture.h"
#include "platform/core/scene_object.h"

namespace lakerace {
namespace {

using namespace testing;

class ScrapeTest : public PhysicsFixture {
  protected:
    // Runs frames holding `body` at `velocity`, as a car pressing on would.
    void press(RigidBody& body, glm::vec3 velocity, int count = 10) {
        for (int i = 0; i < count; ++i) {
            body.set_velocity(velocity);
            frame();
        }
    }
};

// A wall 1 m thick, its face towards the origin at x = 1.5, 20 m long and 4 m high.
void add_wall(Scene& scene) {
    SceneObject& wall = scene.create_object("Wall");
    wall.local().position = {2.0f, 1.0f, 0.0f};
    add_box(wall, {1.0f, 4.0f, 20.0f});
}

struct ScrapeCase {
    const char* name;
    glm::vec3 velocity;
    bool scrapes;
    float sliding;  // m/s, when it scrapes
};

class WallScrapeTest : public ScrapeTest, public ::testing::WithParamInterface<ScrapeCase> {};

TEST_P(WallScrapeTest, ABodyPressedOnAWallScrapesAsFastAsItSlidesAlong) {
    RigidBody* body = nullptr;
    load([&](Scene& scene) {
        add_wall(scene);
        body = &add_body(scene, "Car", {0.95f, 1.0f, -5.0f});
    });
    press(*body, GetParam().velocity);
    std::optional<BodyScrape> scrape = body->scrape();
    ASSERT_EQ(scrape.has_value(), GetParam().scrapes);
    if (!scrape)
        return;
    EXPECT_NEAR(scrape->sliding, GetParam().sliding, 0.5f);
    EXPECT_NEAR(scrape->normal.x, -1.0f, 0.05f) << "faces away from the wall";
    EXPECT_NEAR(scrape->point.x, 1.5f, 0.1f) << "on the wall's face";
}

INSTANTIATE_TEST_SUITE_P(
    Presses, WallScrapeTest,
    ::testing::Values(ScrapeCase{"AlongTheWall", {0.5f, 0.0f, 8.0f}, true, 8.0f},
                      ScrapeCase{"StraightAtIt", {2.0f, 0.0f, 0.0f}, true, 0.0f},
                      ScrapeCase{"AwayFromIt", {-2.0f, 0.0f, 8.0f}, false, 0.0f}),
    [](const auto& info) { return info.param.name; });

TEST_F(ScrapeTest, SlidingOnTheGroundIsNoScrape) {
    RigidBody* body = nullptr;
    load([&](Scene& scene) {
        add_floor(scene);
        body = &add_body(scene, "Car", {0.0f, 0.5f, 0.0f}, /*gravity=*/true);
    });
    press(*body, {0.0f, 0.0f, 8.0f});
    EXPECT_FALSE(body->scrape().has_value());
}

TEST_F(ScrapeTest, TwoBodiesRubbingSideBySideBothScrapeFacingApart) {
    RigidBody* left = nullptr;
    RigidBody* right = nullptr;
    load([&](Scene& scene) {
        left = &add_body(scene, "Left", {-0.48f, 1.0f, 0.0f});
        right = &add_body(scene, "Right", {0.48f, 1.0f, 0.0f});
    });
    // 3 m/s apart along z: a quarter of a metre after these frames, still side by side.
    for (int i = 0; i < 5; ++i) {
        left->set_velocity({0.1f, 0.0f, 10.0f});
        right->set_velocity({-0.1f, 0.0f, 7.0f});
        frame();
    }
    ASSERT_TRUE(left->scrape().has_value());
    ASSERT_TRUE(right->scrape().has_value());
    // Friction between them takes some of the 3 m/s away within the step.
    EXPECT_GT(left->scrape()->sliding, 1.5f);
    EXPECT_LE(left->scrape()->sliding, 3.0f);
    EXPECT_FLOAT_EQ(right->scrape()->sliding, left->scrape()->sliding) << "one touch";
    EXPECT_LT(left->scrape()->normal.x, -0.9f);
    EXPECT_GT(right->scrape()->normal.x, 0.9f);
    // Once apart, neither scrapes.
    left->set_velocity({-3.0f, 0.0f, 0.0f});
    right->set_velocity({3.0f, 0.0f, 0.0f});
    frames(10);
    EXPECT_FALSE(left->scrape().has_value());
    EXPECT_FALSE(right->scrape().has_value());
}

}  // namespace
}  // namespace lakerace
