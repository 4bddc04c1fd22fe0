// The lake circuit as a car meets it: the wall and the lake keep every car in, and a car in the
// lake is put back on the track with its checkpoints untouched.
#include "race_scene_fixture.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/vehicle/waypoint_circuit.h"

namespace lakerace {
namespace {

using namespace testing;

// How far the run-off reaches from the centre line: to the wall on the right, to the shore on
// the left.
constexpr float kToWall = 19.0f;
// Into the lake a car flies on off the shore and slides over the water while the view fades; it
// stays well short of the far shore of the hairpin's bay, 32 m out.
constexpr float kIntoTheLake = 27.0f;

// A car put on the centre line at `s` metres round the lap and driven flat out across the
// track, to its right (toward the wall) or its left (toward the lake).
struct RunOff {
    const char* name;
    float s;
    bool toward_lake;
};

class RunOffTest : public RaceSceneTest, public ::testing::WithParamInterface<RunOff> {};

TEST_P(RunOffTest, ACarDrivenOffTheRoadIsStoppedByTheWallOrRescuedFromTheLake) {
    const RunOff& run = GetParam();
    start(game_mode::kFree, 1);
    const CircuitRoute route =
        at("Levels/Level 1/Circuit").get_component<WaypointCircuit>()->route();
    SceneObject& car = at(kPlayer);
    const glm::vec3 ahead = route.direction_at(run.s);
    const glm::vec3 left(ahead.z, 0.0f, -ahead.x);
    const glm::vec3 across = run.toward_lake ? left : -left;
    car.set_world_position(route.point_at(run.s) + glm::vec3(0.0f, 1.0f, 0.0f));
    car.set_world_rotation(glm::angleAxis(std::atan2(across.x, across.z), glm::vec3(0, 1, 0)));
    frame();
    auto& input = engine_.services().get<DriveInput>();
    input.throttle = 1.0f;
    CarRescue& rescue = *car.get_component<CarRescue>();

    float furthest = 0.0f;
    for (int i = 0; i < 8 * 60 && rescue.rescues() == 0; ++i) {
        frame();
        const glm::vec3 here = car.world_position();
        furthest =
            std::max(furthest, glm::distance(here, route.point_at(route.nearest_distance(here))));
    }
    input.throttle = 0.0f;
    // In the lake, or pressed against the wall for 3 s, the car is rescued.
    EXPECT_EQ(rescue.rescues(), 1);
    if (run.toward_lake) {
        EXPECT_LT(furthest, kIntoTheLake);
    } else {
        EXPECT_LT(furthest, kToWall);
        EXPECT_GT(furthest, kToWall - 4.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Circuit, RunOffTest,
                         ::testing::Values(RunOff{"StartStraightToTheWall", 100.0f, false},
                                           RunOff{"StartStraightIntoTheLake", 100.0f, true},
                                           RunOff{"BrakingCornerToTheWall", 235.0f, false},
                                           RunOff{"SpurTurnToTheWall", 640.0f, false},
                                           RunOff{"HairpinToTheWall", 740.0f, false},
                                           RunOff{"HairpinIntoTheBay", 740.0f, true},
                                           RunOff{"WestSweeperToTheWall", 1100.0f, false}),
                         [](const ::testing::TestParamInfo<RunOff>& info) {
                             return info.param.name;
                         });

// A car steered off the road into the lake, for the player (by its input) and a computer car
// (its driver switched off).
struct LakeRescue {
    const char* car;
    // The count of the car's position checkpoints in the session.
    int& (*count)(GameSession&);
};

void PrintTo(const LakeRescue& rescue, std::ostream* out) {
    *out << rescue.car;
}

class LakeRescueTest : public RaceSceneTest, public ::testing::WithParamInterface<LakeRescue> {};

TEST_P(LakeRescueTest, ACarInTheLakeIsPutBackOnTheTrackWithItsCheckpointsUntouched) {
    const std::string car = GetParam().car;
    start(game_mode::kChampionship, 1);
    run_to_game_time(10.6);
    auto& input = engine_.services().get<DriveInput>();
    CarController& controller = *at(car).get_component<CarController>();
    auto steer_into_the_lake = [&] {
        if (car == kPlayer) {
            input.steer = -1.0f;
            input.throttle = 1.0f;
        } else {
            driver(car).set_enabled(false);
            controller.move(-1.0f, 1.0f, 0.0f);
        }
    };
    steer_into_the_lake();
    CarRescue& rescue = *at(car).get_component<CarRescue>();
    ASSERT_TRUE(run_until([&] { return rescue.fade() > 0.0f; }, 15.0));
    const int lap_count = session().level_checkpoints[0];
    const int positions = GetParam().count(session());
    const int point = rescue.last_point();
    input = DriveInput{};
    if (car != kPlayer)
        controller.move(0.0f, 0.0f, 0.0f);

    ASSERT_TRUE(run_until([&] { return rescue.rescues() == 1; }, 2.0));
    const SceneObject& spot =
        *at("Track/Rescue Points").live_children()[static_cast<size_t>(point)];
    EXPECT_LT(glm::distance(at(car).world_position(), spot.world_position()), 1.5f);
    run_for(2.0);
    EXPECT_EQ(rescue.fade(), 0.0f);
    EXPECT_EQ(rescue.rescues(), 1);
    EXPECT_EQ(controller.wheels_on_ground(), 4);
    EXPECT_GT(glm::dot(controller.forward(), spot.world_rotation() * glm::vec3(0, 0, 1)), 0.95f);
    EXPECT_EQ(session().level_checkpoints[0], lap_count);
    EXPECT_EQ(GetParam().count(session()), positions);

    // Back on the road, the computer driver takes the car on round the lap.
    driver(car).set_enabled(true);
    const float travelled = driver(car).progress().travelled();
    run_for(10.0);
    EXPECT_GT(driver(car).progress().travelled(), travelled + 100.0f);
    EXPECT_EQ(rescue.rescues(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cars, LakeRescueTest,
    ::testing::Values(LakeRescue{kPlayer, [](GameSession& s) -> int& { return s.player_passes; }},
                      LakeRescue{kCar1, [](GameSession& s) -> int& { return s.rival_passes[0]; }}),
    [](const ::testing::TestParamInfo<LakeRescue>& info) {
        return std::string(info.param.car) == kPlayer ? "Player" : "Car1";
    });

}  // namespace
}  // namespace lakerace
