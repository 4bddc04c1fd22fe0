// Computer drivers among other cars, on small ovals with real physics, and the choices they
// make about a car ahead.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/rigid_body.h"
#include "platform/vehicle/car_ai_control.h"
#include "platform/vehicle/car_contact.h"
#include "platform/vehicle/traffic.h"
#include "vehicle_fixture.h"

namespace lakerace {
namespace {

using namespace testing;

struct SideCase {
    const char* name;
    float car_offset;     // where the slower car ahead is across the road
    float expected_side;  // -1: pass on its left, +1: on its right
};

class PassingSideTest : public ::testing::TestWithParam<SideCase> {};

TEST_P(PassingSideTest, AFasterDriverPassesOnTheSideWithMoreRoad) {
    // Right behind it, on the same line.
    const float line = GetParam().car_offset;
    DriverView me{
        .speed = 25.0f, .planned = 28.0f, .offset = line, .line_offset = line, .lane_limit = 5.0f};
    TrafficPlan plan =
        plan_through_traffic(me, {{.gap = 20.0f, .offset = GetParam().car_offset, .speed = 15.0f}});
    EXPECT_GE((plan.offset - GetParam().car_offset) * GetParam().expected_side, 2.6f);
    EXPECT_LE(std::abs(plan.offset), 5.0f);
    // Until it is beside the car it does not close in on it.
    EXPECT_LT(plan.speed_cap, me.speed);
}

INSTANTIATE_TEST_SUITE_P(Cases, PassingSideTest,
                         ::testing::Values(SideCase{"CarRightOfCentre", 1.5f, -1.0f},
                                           SideCase{"CarLeftOfCentre", -1.5f, 1.0f},
                                           SideCase{"CarAtTheRightEdge", 4.0f, -1.0f},
                                           SideCase{"CarAtTheLeftEdge", -4.5f, 1.0f}),
                         [](const auto& info) { return info.param.name; });

TEST(TrafficTest, ASlowerDriverOrANarrowRoadMeansFollowingAtAGap) {
    const NearbyCar ahead{.gap = 12.0f, .offset = 0.0f, .speed = 20.0f};
    DriverView slower{.speed = 20.0f, .planned = 20.5f, .offset = 0.0f, .lane_limit = 5.0f};
    TrafficPlan plan = plan_through_traffic(slower, {ahead});
    EXPECT_EQ(plan.offset, 0.0f);
    DriverView boxed_in{.speed = 25.0f, .planned = 30.0f, .offset = 0.0f, .lane_limit = 1.0f};
    plan = plan_through_traffic(boxed_in, {ahead});
    EXPECT_EQ(plan.offset, 0.0f);
    EXPECT_LT(plan.speed_cap, 20.0f);  // closer than its gap: it drops back
    const NearbyCar far_ahead{.gap = 60.0f, .offset = 0.0f, .speed = 20.0f};
    EXPECT_GT(plan_through_traffic(boxed_in, {far_ahead}).speed_cap, 30.0f);
}

TEST(TrafficTest, ACarAlongsideIsGivenACarsWidth) {
    DriverView me{
        .speed = 25.0f, .planned = 25.0f, .offset = 1.0f, .line_offset = 0.0f, .lane_limit = 5.0f};
    TrafficPlan plan = plan_through_traffic(me, {{.gap = 1.0f, .offset = -0.5f, .speed = 25.0f}});
    EXPECT_GE(plan.offset, -0.5f + 2.6f);
    // A car level with it is no car to brake for.
    EXPECT_GE(plan.speed_cap, 25.0f);
}

// Where a driver 1 m right of the centre goes when its line would take it 3 m left of it, with
// the cars around it.
struct RoomCase {
    const char* name;
    std::vector<NearbyCar> cars;
    float lowest;  // the offsets it may take
    float highest;
};

class RoomTest : public ::testing::TestWithParam<RoomCase> {};

TEST_P(RoomTest, ItLeavesACarsWidthToTheCarsBesideItAndOnlyThem) {
    DriverView me{
        .speed = 25.0f, .planned = 28.0f, .offset = 1.0f, .line_offset = -3.0f, .lane_limit = 5.0f};
    TrafficPlan plan = plan_through_traffic(me, GetParam().cars);
    EXPECT_GE(plan.offset, GetParam().lowest);
    EXPECT_LE(plan.offset, GetParam().highest);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoomTest,
    ::testing::Values(
        // A car just passed, its nose still by this car's tail, is not cut up.
        RoomCase{
            "CarJustPassedBesideIt", {{.gap = -6.0f, .offset = -1.5f, .speed = 24.0f}}, 1.5f, 5.0f},
        // A car right behind is following, and a car well behind is clear.
        RoomCase{"CarRightBehind", {{.gap = -6.0f, .offset = 1.0f, .speed = 24.0f}}, -3.0f, -3.0f},
        RoomCase{"CarWellBehind", {{.gap = -10.0f, .offset = -1.5f, .speed = 24.0f}}, -3.0f, -3.0f},
        // Passing a slower car ahead goes round it on the side away from the car alongside.
        RoomCase{"CarAlongsideWhilePassingOneAhead",
                 {{.gap = 1.0f, .offset = -1.5f, .speed = 25.0f},
                  {.gap = 15.0f, .offset = 1.0f, .speed = 15.0f}},
                 1.5f,
                 5.0f}),
    [](const auto& info) { return info.param.name; });

struct PacingCase {
    const char* name;
    float lead;  // m ahead of the player
    float catch_up;
    float factor;
};

class PacingTest : public ::testing::TestWithParam<PacingCase> {};

TEST_P(PacingTest, ARivalFarFromThePlayerCatchesUpOrWaitsAndNoneNearIt) {
    EXPECT_FLOAT_EQ(pace_against_player(GetParam().lead, GetParam().catch_up), GetParam().factor);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PacingTest,
    ::testing::Values(PacingCase{"FarBehindItFindsTheWholeCatchUp", -300.0f, 0.05f, 1.05f},
                      PacingCase{"FarAheadItGivesItUp", 300.0f, 0.05f, 0.95f},
                      PacingCase{"HalfWayOutHalfOfIt", 90.0f, 0.04f, 0.98f},
                      // Racing the player, it neither holds it up nor runs away.
                      PacingCase{"ThePlayerCloseAhead", -25.0f, 0.05f, 1.0f},
                      PacingCase{"ThePlayerCloseBehind", 10.0f, 0.05f, 1.0f},
                      // Content asking for more gets the most there is.
                      PacingCase{"TheShareIsBounded", -300.0f, 0.5f, 1.1f},
                      PacingCase{"SwitchedOff", -300.0f, 0.0f, 1.0f}),
    [](const auto& info) { return info.param.name; });

// Two cars on an oval; "Lead" starts 25 m ahead of "Chaser" and drives slower.
class TrafficDrivingTest : public VehicleFixture {
  protected:
    void load_pair(const Oval& oval, float lead_pace, float chaser_pace) {
        oval_ = oval;
        load([&](Scene& scene) {
            add_ground(scene);
            add_circuit(scene, "Circuit", oval_);
            lead_ = &racer(scene, "Lead", 0.0f, lead_pace);
            chaser_ = &racer(scene, "Chaser", -25.0f, chaser_pace);
        });
    }
    SceneObject& racer(Scene& scene, const std::string& name, float at, float pace) {
        SceneObject& car = add_car(scene, name, oval_.point_at(at), oval_.direction_at(at));
        car.add_component<CarAIControl>().paceFactor = pace;
        return car;
    }
    float travelled(SceneObject* car) {
        return car->get_component<CarAIControl>()->progress().travelled();
    }
    // Runs for `seconds`; returns the seconds the two cars touched.
    double run_watching_contact(double seconds) {
        double touching = 0.0;
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            frame();
            if (cars_touch(*lead_, *chaser_))
                touching += kFrame;
        }
        return touching;
    }

    Oval oval_;
    SceneObject* lead_ = nullptr;
    SceneObject* chaser_ = nullptr;
};

TEST_F(TrafficDrivingTest, FollowsASlowerCarItCannotPassWithoutTouchingIt) {
    Oval narrow;
    narrow.road_width = 3.0f;  // one car wide
    load_pair(narrow, 0.5f, 1.0f);
    EXPECT_EQ(run_watching_contact(40.0), 0.0);
    float lead = travelled(lead_);
    float chaser = travelled(chaser_);
    EXPECT_LT(chaser, lead);
    EXPECT_LT(lead - chaser, 15.0f);  // it caught up and stayed close behind
    EXPECT_GT(lead, 300.0f);
}

TEST_F(TrafficDrivingTest, PassesASlowerCarWhenTheRoadHasRoom) {
    load_pair(Oval{}, 0.5f, 1.0f);
    EXPECT_EQ(run_watching_contact(40.0), 0.0);
    EXPECT_GT(travelled(chaser_), travelled(lead_) + 30.0f);
}

TEST_F(TrafficDrivingTest, ARivalFarBehindThePlayerCatchesUpAndOneFarAheadWaits) {
    // A long oval, the player's car parked beside the road `player_at` m along it, out of the
    // way; the rival starts at the line and is timed over 10 s.
    oval_ = Oval{.straight = 400.0f};
    auto travelled_in_10_s = [&](float player_at, float catch_up) {
        SceneObject* rival = nullptr;
        load([&](Scene& scene) {
            add_ground(scene);
            add_circuit(scene, "Circuit", oval_);
            const glm::vec3 way = oval_.direction_at(player_at);
            const glm::vec3 outward = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), way);
            const glm::vec3 aside = outward * 30.0f;
            SceneObject& player = add_car(scene, "Player", oval_.point_at(player_at) + aside, way);
            player.get_component<RigidBody>()->set_kinematic(true);
            rival = &racer(scene, "Rival", 0.0f, 0.8f);
            auto* driver = rival->get_component<CarAIControl>();
            driver->player = player;
            driver->catchUp = catch_up;
        });
        run_for(10.0);
        return travelled(rival);
    };
    const float own_race = travelled_in_10_s(300.0f, 0.0f);
    EXPECT_GT(travelled_in_10_s(300.0f, 0.1f), own_race + 5.0f);
    EXPECT_LT(travelled_in_10_s(-300.0f, 0.1f), own_race - 5.0f);
}

TEST_F(TrafficDrivingTest, GoesRoundAStoppedCarOnItsLine) {
    load_pair(Oval{}, 1.0f, 1.0f);
    // The lead car is frozen on the chaser's racing line, as the race freezes a finished car.
    lead_->get_component<CarAIControl>()->set_enabled(false);
    lead_->get_component<RigidBody>()->set_kinematic(true);
    frame();
    const RacingLine& line = chaser_->get_component<CarAIControl>()->line();
    ASSERT_TRUE(line.valid());
    lead_->set_world_position(line.point_at(0.0f, line.offset_at(0.0f)) +
                              glm::vec3(0.0f, 0.65f, 0.0f));
    EXPECT_EQ(run_watching_contact(20.0), 0.0);
    EXPECT_GT(travelled(chaser_), 150.0f);
}

}  // namespace
}  // namespace lakerace
