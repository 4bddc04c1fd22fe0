// A car turned round on the lake circuit wins nothing: driven the wrong way round the last lap
// of level 5, the player passes every lap checkpoint and the line and the finish never shows,
// while a "Wrong way" sign shows from two seconds in until the car turns round.
#include "race_scene_fixture.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "platform/vehicle/circuit_route.h"

namespace lakerace {
namespace {

using namespace testing;

// The player drives with its own controls toward the centre line this far behind it.
constexpr float kLookBehind = 12.0f;
constexpr float kWrongWaySpeed = 14.0f;

class WrongWayTest : public RaceSceneTest {
  protected:
    // One frame of the player's controls steering the car back along the lap at a steady speed.
    void drive_backwards(const CircuitRoute& route) {
        const SceneObject& car = at(kPlayer);
        const CarController& controller = *car.get_component<CarController>();
        const glm::vec3 target =
            route.point_at(route.nearest_distance(car.world_position()) - kLookBehind);
        const glm::vec3 local =
            glm::inverse(car.world_rotation()) * (target - car.world_position());
        const float angle = std::atan2(-local.x, local.z);
        const float reach = std::max(glm::length(glm::vec2(local.x, local.z)), 1.0f);
        auto& input = engine_.services().get<DriveInput>();
        input.steer =
            controller.steer_for(std::atan2(2.0f * controller.wheelBase * std::sin(angle), reach));
        input.throttle = controller.speed() < kWrongWaySpeed ? 0.6f : 0.0f;
        frame();
    }
};

TEST_F(WrongWayTest, LevelFiveDrivenBackwardsFromTheLastLapsStartDoesNotWin) {
    start(game_mode::kChampionship, 5);
    drive_player(1.0f);
    ASSERT_TRUE(run_until([&] { return text(kCurrentLap) == "5"; }));
    ASSERT_TRUE(shown("Lap Stages/fourthlap"));
    const int counted = session().level_checkpoints[4];

    // Just over the line, the rivals leave the road to the player, who stops and turns round.
    for (const std::string& rival : kAllRivals)
        at(rival).set_active(false);
    driver(kPlayer).set_enabled(false);
    const CircuitRoute route = driver(kPlayer).route();
    SceneObject& car = at(kPlayer);
    const float s = route.nearest_distance(car.world_position());
    const float lap = route.length();
    ASSERT_LT(std::abs(std::remainder(s, lap)), 5.0f);
    const glm::vec3 back = -route.direction_at(s);
    car.set_world_rotation(glm::angleAxis(std::atan2(back.x, back.z), glm::vec3(0, 1, 0)));
    car.get_component<RigidBody>()->set_velocity(glm::vec3(0.0f));
    car.get_component<RigidBody>()->set_angular_velocity(glm::vec3(0.0f));

    // Round the lap the wrong way, over every lap checkpoint and the line.
    const float beyond_the_line = lap + 10.0f;
    float behind = 0.0f;
    float last = s;
    const std::string sign = "Canvas/Game Control/Wrong Way";
    EXPECT_FALSE(shown(sign));
    std::optional<double> sign_after;  // seconds of the drive back
    for (int i = 0;
         i < static_cast<int>(3.0 * lap / kWrongWaySpeed / kFrame) && behind < beyond_the_line;
         ++i) {
        drive_backwards(route);
        // The sign comes after two seconds of going the wrong way and stays.
        if (sign_after) {
            ASSERT_TRUE(shown(sign)) << behind << " m behind the line";
        } else if (shown(sign)) {
            sign_after = (i + 1) * kFrame;
        }
        const float now = route.nearest_distance(car.world_position());
        behind += std::remainder(last - now, lap);
        last = now;
        ASSERT_FALSE(shown("Lap Stages/finishLap")) << behind << " m behind the line";
    }
    ASSERT_GE(behind, beyond_the_line);
    EXPECT_EQ(car.get_component<CarRescue>()->rescues(), 0);
    run_for(2.0);
    EXPECT_FALSE(shown("Lap Stages/finishLap"));
    EXPECT_FALSE(shown("Canvas/Win Banner"));
    // Only the set's first checkpoint, the last one passed, was in its turn.
    EXPECT_EQ(session().level_checkpoints[4], counted + 1);

    ASSERT_TRUE(sign_after);
    EXPECT_GT(*sign_after, 2.0);
    EXPECT_LT(*sign_after, 5.0) << "2 s from the car getting going";

    // Turned round again, the sign goes and the car wins the lap driven forwards.
    engine_.services().get<DriveInput>() = DriveInput{};
    driver(kPlayer).set_enabled(true);
    EXPECT_TRUE(run_until([&] { return !shown(sign); }, 6.0));
    EXPECT_TRUE(run_until([&] { return shown("Canvas/Win Banner") || shown(sign); }, 120.0));
    EXPECT_TRUE(shown("Canvas/Win Banner"));
}

}  // namespace
}  // namespace lakerace
