// The speed bar on the committed race scene: empty on the grid, filling with the player's speed
// as a share of the car's top speed, whichever way the car goes, and full, not beyond, past it.
#include "race_scene_fixture.h"

#include <cmath>

#include "platform/ui/ui_image.h"

namespace lakerace {
namespace {

using namespace testing;

class SpeedGaugeTest : public RaceSceneTest {
  protected:
    float fill() { return at("Canvas/Speed/Speed Bar/Fill").get_component<UiImage>()->fillAmount; }
    const CarController& car() { return *at(kPlayer).get_component<CarController>(); }
    float share() { return std::abs(car().speed()) / car().topSpeed; }
};

TEST_F(SpeedGaugeTest, TheBarFollowsTheCarsShareOfItsTopSpeed) {
    start(game_mode::kChampionship, 1);
    run_to_game_time(5.0);
    EXPECT_LT(fill(), 0.01f) << "the bar shows speed on the grid";

    drive_player(1.0f);
    for (float reached : {0.2f, 0.5f, 0.7f}) {
        ASSERT_TRUE(run_until([&] { return share() >= reached; }, 30.0)) << reached;
        EXPECT_NEAR(fill(), share(), 0.02f) << "at " << reached << " of the top speed";
    }

    // Pushed past its top speed, and going backwards.
    driver(kPlayer).set_enabled(false);
    RigidBody& body = *at(kPlayer).get_component<RigidBody>();
    const glm::vec3 ahead = at(kPlayer).world_rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    body.set_velocity(ahead * car().topSpeed * 2.0f);
    frame();
    EXPECT_EQ(fill(), 1.0f);
    body.set_velocity(-ahead * car().topSpeed * 0.3f);
    frame();
    EXPECT_NEAR(fill(), 0.3f, 0.03f);
}

}  // namespace
}  // namespace lakerace
