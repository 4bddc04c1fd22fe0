// The place the race shows on the lake circuit stays right in a pack, the wrong way round and
// through rescues: racers level on position checkpoints are placed by the road between them,
// a checkpoint counts only in its turn, and a rescue puts a car back just past the last
// checkpoint it counted, so it neither counts one twice nor skips one.
#include "race_scene_fixture.h"

#include <cmath>
#include <string>
#include <tuple>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/vehicle/circuit_route.h"

namespace lakerace {
namespace {

using namespace testing;

constexpr char kPositions[] = "Levels/Level 1/Position Checkpoints";

class RankingSceneTest : public RaceSceneTest {
  protected:
    const CircuitRoute& route() {
        if (!route_.valid())
            route_ = at("Levels/Level 1/Circuit").get_component<WaypointCircuit>()->route();
        return route_;
    }
    float along(const SceneObject& object) {
        return route().nearest_distance(object.world_position());
    }
    // Position checkpoint `index` of level 1, 0 the first after the line.
    SceneObject& checkpoint(int index) {
        return at(fmt::format("{}/Position {}", kPositions, index + 1));
    }
    // Metres the player's car is past position checkpoint `index` along the circuit.
    float past_checkpoint(int index) {
        return route().difference(along(checkpoint(index)), along(at(kPlayer)));
    }
    CarRescue& rescue() { return *at(kPlayer).get_component<CarRescue>(); }
    // Runs until the player's car has been put back and the view is clear again.
    void finish_rescue() {
        ASSERT_TRUE(
            run_until([&] { return rescue().rescues() == 1 && rescue().fade() == 0.0f; }, 3.0));
    }
    CircuitRoute route_;
    // The player's car, driven on, counts its next pass at position checkpoint `index`.
    void expect_next_count_at(int index) {
        const int count = session().player_passes;
        ASSERT_TRUE(run_until([&] { return session().player_passes > count; }, 10.0));
        EXPECT_EQ(session().player_passes, count + 1);
        EXPECT_LT(std::abs(past_checkpoint(index)), 3.0f)
            << "counted " << past_checkpoint(index) << " m past checkpoint " << index + 1;
    }
};

TEST_F(RankingSceneTest, RacersLevelOnCheckpointsArePlacedByTheRoadBetweenThem) {
    start(game_mode::kChampionship, 1);
    run_to_game_time(10.6);
    // Both have passed checkpoints 1 to 3 and stand between checkpoints 3 and 4, the player
    // behind and then ahead: the place shown follows the road, with no checkpoint between.
    session().player_passes = 3;
    session().rival_passes[0] = 3;
    session().passes_counted = 1;
    const SceneObject& third = checkpoint(2);
    auto stand = [&](const char* car, float past) {
        SceneObject& object = at(car);
        object.set_world_position(third.world_position() +
                                  third.world_rotation() * glm::vec3(0.0f, 0.7f, past));
        object.set_world_rotation(third.world_rotation());
        object.get_component<RigidBody>()->set_velocity(glm::vec3(0.0f));
        driver(car).set_enabled(false);
    };
    for (auto [player, car1, place] : {std::tuple{6.0f, 12.0f, "2"}, std::tuple{12.0f, 6.0f, "1"},
                                       std::tuple{8.0f, 14.0f, "2"}}) {
        SCOPED_TRACE(fmt::format("player {} m, car 1 {} m past checkpoint 3", player, car1));
        stand(kPlayer, player);
        stand(kCar1, car1);
        frames(2);
        EXPECT_EQ(text(kCurrentPosition), place);
        EXPECT_TRUE(shown(fmt::format("Canvas/Standings/Player Places/Place {}", place)));
    }
    EXPECT_EQ(session().player_passes, 3);
    EXPECT_EQ(session().rival_passes[0], 3);
}

TEST_F(RankingSceneTest, ACarDrivenTheWrongWayCountsNoCheckpointAndIsNotShownInTheLead) {
    start(game_mode::kChampionship, 1);
    run_to_game_time(10.6);
    driver(kCar1).set_enabled(true);
    // The player turns round on the grid and drives back round the lap over checkpoint after
    // checkpoint while car 1 races on.
    SceneObject& car = at(kPlayer);
    const float s = along(car);
    const glm::vec3 back = -route().direction_at(s);
    car.set_world_rotation(glm::angleAxis(std::atan2(back.x, back.z), glm::vec3(0, 1, 0)));
    auto& input = engine_.services().get<DriveInput>();
    for (int i = 0; i < static_cast<int>(20.0 / kFrame); ++i) {
        const glm::vec3 target = route().point_at(along(car) - 12.0f);
        const glm::vec3 local =
            glm::inverse(car.world_rotation()) * (target - car.world_position());
        const CarController& controller = *car.get_component<CarController>();
        const float angle = std::atan2(-local.x, local.z);
        const float reach = std::max(glm::length(glm::vec2(local.x, local.z)), 1.0f);
        input.steer =
            controller.steer_for(std::atan2(2.0f * controller.wheelBase * std::sin(angle), reach));
        input.throttle = controller.speed() < 14.0f ? 0.6f : 0.0f;
        frame();
    }
    ASSERT_LT(route().difference(s, along(car)), -150.0f) << "the player did not drive back";
    EXPECT_EQ(rescue().rescues(), 0);
    EXPECT_EQ(session().player_passes, 0);
    EXPECT_GT(session().rival_passes[0], 5);
    EXPECT_EQ(text(kCurrentPosition), "2");
}

TEST_F(RankingSceneTest, ARescueRightAfterACheckpointNeitherTakesTheCarBehindItNorCountsItAgain) {
    start(game_mode::kChampionship, 1);
    drive_player();
    // The press comes the frame the car counts its fifth checkpoint, still in its trigger.
    ASSERT_TRUE(run_until([this] { return session().player_passes == 5; }));
    rescue().Rescue();
    finish_rescue();
    EXPECT_EQ(session().player_passes, 5);
    EXPECT_GT(past_checkpoint(4), 1.0f);
    EXPECT_LT(past_checkpoint(5), -1.0f);
    expect_next_count_at(5);
}

TEST_F(RankingSceneTest, ACarThatFliesOverTheLakePastACheckpointIsPutBackShortOfIt) {
    start(game_mode::kChampionship, 1);
    drive_player();
    ASSERT_TRUE(run_until([this] { return session().player_passes == 5; }));
    // On past the rescue point beside checkpoint 5 (4 m past it), then over the lake beside
    // checkpoint 6: past the line of its rescue point, but wide of its trigger.
    ASSERT_TRUE(run_until([&] { return past_checkpoint(4) > 6.0f; }, 2.0));
    SceneObject& car = at(kPlayer);
    const SceneObject& skipped = checkpoint(5);
    const glm::vec3 ahead = skipped.world_rotation() * glm::vec3(0, 0, 1);
    const glm::vec3 left = skipped.world_rotation() * glm::vec3(1, 0, 0);
    const glm::vec3 over_the_lake = skipped.world_position() + 6.0f * ahead + 20.0f * left;
    car.set_world_position({over_the_lake.x, -0.8f, over_the_lake.z});
    ASSERT_TRUE(run_until([&] { return rescue().fade() > 0.0f; }, 2.0)) << "not in the water";
    EXPECT_EQ(session().player_passes, 5);
    finish_rescue();
    EXPECT_EQ(session().player_passes, 5);
    EXPECT_GT(past_checkpoint(4), 1.0f);
    EXPECT_LT(past_checkpoint(5), -1.0f);
    // Driven on, it counts the checkpoint it flew past, and every one after it.
    expect_next_count_at(5);
    expect_next_count_at(6);
}

}  // namespace
}  // namespace lakerace
