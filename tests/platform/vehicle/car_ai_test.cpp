#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "platform/vehicle/car_ai_control.h"
#include "vehicle_fixture.h"

namespace lakerace {
namespace {

using namespace testing;
using ::testing::ElementsAre;

// The oval of the race tests: 40 m straights and 20 m bends, about 206 m round.
class CarAITest : public VehicleFixture {
  protected:
    // A car on the grid `behind` metres before the start of `oval`, facing along it, with a
    // computer driver enabled or not as authored.
    SceneObject& add_racer(Scene& scene, const std::string& name, const Oval& oval,
                           float behind = 6.0f, bool enabled = true) {
        SceneObject& car = add_car(scene, name, oval.point_at(-behind), oval.direction_at(-behind));
        car.add_component<CarAIControl>().set_enabled(enabled);
        return car;
    }
    // Metres from the car to the nearest point of its driver's racing line, on the ground.
    static float off_line(const SceneObject& car) {
        const RacingLine& line = car.get_component<CarAIControl>()->line();
        glm::vec3 at = car.world_position();
        float best = 1e9f;
        for (float d = 0.0f; d < line.centre().length(); d += 0.25f) {
            glm::vec3 p = line.point_at(d, line.offset_at(d));
            best = std::min(best, glm::distance(glm::vec2(at.x, at.z), glm::vec2(p.x, p.z)));
        }
        return best;
    }

    Oval oval_;
};

TEST_F(CarAITest, DrivesThreeLapsCountingEachAsItCrossesTheStart) {
    SceneObject* car = nullptr;
    load([&](Scene& scene) {
        add_ground(scene);
        add_circuit(scene, "Circuit", oval_);
        car = &add_racer(scene, "Racer", oval_);
    });
    auto* ai = car->get_component<CarAIControl>();
    std::vector<int> counts;
    std::vector<float> crossed_at;  // metres from the start line along the straight
    for (int i = 0; i < 60 * 60 && ai->lap_count() < 3; ++i) {
        int before = ai->lap_count();
        frame();
        if (ai->lap_count() != before) {
            counts.push_back(ai->lap_count());
            crossed_at.push_back(car->world_position().x - oval_.point_at(0.0f).x);
        }
    }
    EXPECT_THAT(counts, ElementsAre(1, 2, 3));
    for (float x : crossed_at) {
        EXPECT_GE(x, 0.0f);
        EXPECT_LT(x, 1.5f);  // one step's travel past the line at most
    }
    EXPECT_LT(off_line(*car), 3.0f);
}

TEST_F(CarAITest, TakesTheCircuitActiveWhenItFirstRunsAndKeepsIt) {
    Oval other = oval_;
    other.centre = {0.0f, 0.0f, 120.0f};
    SceneObject* car = nullptr;
    SceneObject* level1 = nullptr;
    SceneObject* level2 = nullptr;
    load([&](Scene& scene) {
        add_ground(scene);
        level1 = &add_circuit(scene, "Level1Path", oval_);
        level2 = &add_circuit(scene, "Level2Path", other);
        level2->set_active(false);
        car = &add_racer(scene, "Racer", oval_, 6.0f, false);
    });
    run_for(1.0);
    auto* ai = car->get_component<CarAIControl>();
    ai->set_enabled(true);  // as the race start does
    frame();
    EXPECT_EQ(ai->circuit().get(), level1->get_component<WaypointCircuit>());
    // Switching the circuits afterwards changes nothing for this driver.
    level1->set_active(false);
    level2->set_active(true);
    run_for(25.0);
    EXPECT_EQ(ai->circuit().get(), level1->get_component<WaypointCircuit>());
    EXPECT_GE(ai->lap_count(), 1);
    EXPECT_LT(off_line(*car), 3.0f);
}

TEST_F(CarAITest, WithNoActiveCircuitItStaysStillAndSaysSoOnce) {
    SceneObject* car = nullptr;
    load([&](Scene& scene) {
        add_ground(scene);
        add_circuit(scene, "LapsCarPath", oval_).set_active(false);
        car = &add_racer(scene, "Lap1Car1Race", oval_);
    });
    run_for(0.5);
    glm::vec3 parked = car->world_position();
    run_for(5.0);
    EXPECT_LT(glm::distance(car->world_position(), parked), 0.02f);
    EXPECT_EQ(car->get_component<CarAIControl>()->lap_count(), 0);
    EXPECT_EQ(log_.sink().count("CarAIControl on \"Lap1Car1Race\": no active WaypointCircuit in "
                                "the scene; the car stays still"),
              1u);
}

TEST_F(CarAITest, DisabledAsAuthoredTheCarWaitsOnTheGrid) {
    SceneObject* car = nullptr;
    load([&](Scene& scene) {
        add_ground(scene);
        add_circuit(scene, "Circuit", oval_);
        car = &add_racer(scene, "Racer", oval_, 6.0f, false);
    });
    run_for(0.5);
    glm::vec3 grid = car->world_position();
    run_for(5.0);
    EXPECT_LT(glm::distance(car->world_position(), grid), 0.02f);
    car->get_component<CarAIControl>()->set_enabled(true);
    run_for(3.0);
    EXPECT_GT(glm::distance(car->world_position(), grid), 10.0f);
}

TEST_F(CarAITest, PushedOffItsLineItFindsItsWayBackAndGoesOnCountingLaps) {
    SceneObject* car = nullptr;
    load([&](Scene& scene) {
        add_ground(scene);
        add_circuit(scene, "Circuit", oval_);
        car = &add_racer(scene, "Racer", oval_);
    });
    run_for(4.0);
    // Shoved 8 m sideways and turned 60 degrees away from the line.
    glm::vec3 outward =
        glm::normalize(glm::vec3(car->world_position().x, 0.0f, car->world_position().z));
    car->set_world_position(car->world_position() + outward * 8.0f);
    car->rotate(Axis::kY, 60.0f);
    frame();
    ASSERT_GT(off_line(*car), 6.0f);
    run_for(6.0);
    EXPECT_LT(off_line(*car), 2.5f);
    auto* ai = car->get_component<CarAIControl>();
    int laps = ai->lap_count();
    run_for(15.0);
    EXPECT_GT(ai->lap_count(), laps);
}

TEST_F(CarAITest, TurnedToFaceAWallItBacksOffAndDrivesOn) {
    SceneObject* car = nullptr;
    load([&](Scene& scene) {
        add_ground(scene);
        add_circuit(scene, "Circuit", oval_);
        // On the start straight, knocked round to face the barrier along its outer edge.
        car = &add_car(scene, "Racer", oval_.point_at(-6.0f), {0.0f, 0.0f, -1.0f});
        car->add_component<CarAIControl>();
        SceneObject& barrier = scene.create_object("Barrier");
        barrier.local().position = oval_.point_at(0.0f) + glm::vec3(0.0f, 1.0f, -3.0f);
        auto& box = barrier.add_component<BoxCollider>();
        box.size = {40.0f, 2.0f, 1.0f};
    });
    auto* ai = car->get_component<CarAIControl>();
    run_for(20.0);
    EXPECT_GT(ai->progress().travelled(), 60.0f);
    EXPECT_LT(off_line(*car), 3.0f);
}

TEST_F(CarAITest, SpunToFaceTheWrongWayItTurnsRoundTightlyAndDrivesOn) {
    // On a road as wide as the lake circuit's, 3 m to one side of the centre.
    oval_.road_width = 14.0f;
    for (float side : {-3.0f, 3.0f}) {
        SCOPED_TRACE(side);
        SceneObject* car = nullptr;
        const glm::vec3 way = oval_.direction_at(-6.0f);
        const glm::vec3 right = glm::cross(way, glm::vec3(0.0f, 1.0f, 0.0f));
        load([&](Scene& scene) {
            add_ground(scene);
            add_circuit(scene, "Circuit", oval_);
            car = &add_car(scene, "Racer", oval_.point_at(-6.0f) + right * side, -way);
            car->add_component<CarAIControl>();
        });
        auto* ai = car->get_component<CarAIControl>();
        frame();
        // Still rolling along its way, backwards, as a car spun in a bend does.
        car->get_component<RigidBody>()->set_velocity(way * 12.0f);
        float widest = 0.0f;
        for (int i = 0; i < 60 * 12; ++i) {
            frame();
            float across = ai->line().offset_of(car->world_position(), ai->progress().distance());
            widest = std::max(widest, std::abs(across));
        }
        // Round and away the right way, never further out than just over the road's edge.
        EXPECT_GT(ai->progress().travelled(), 60.0f);
        EXPECT_LT(widest, oval_.road_width * 0.5f + 1.0f);
    }
}

TEST_F(CarAITest, MistakesComeAtTheBrakingForABendAndShow) {
    // A mistake due every 100 m, on 120 m straights into tight bends.
    Oval hairpins{.straight = 120.0f, .radius = 15.0f};
    SceneObject* car = nullptr;
    load([&](Scene& scene) {
        add_ground(scene);
        add_circuit(scene, "Circuit", hairpins);
        car = &add_racer(scene, "Racer", hairpins);
        car->get_component<CarAIControl>()->mistakeRate = 1.0f;
    });
    auto* ai = car->get_component<CarAIControl>();
    auto* controller = car->get_component<CarController>();
    std::set<CarAIControl::Mistake> kinds;
    bool off_the_road = false;
    bool locked_up = false;
    CarAIControl::Mistake before = CarAIControl::Mistake::kNone;
    for (int i = 0; i < 60 * 90; ++i) {
        frame();
        const CarAIControl::Mistake now = ai->mistake();
        if (now != before && now != CarAIControl::Mistake::kNone) {
            kinds.insert(now);
            // Each starts where the driver would brake: a bend ahead, never mid-straight.
            EXPECT_LT(ai->line().speed_at(ai->progress().distance() + 0.5f * controller->speed()),
                      controller->speed() - 0.5f);
        }
        const float off =
            std::abs(ai->line().offset_of(car->world_position(), ai->progress().distance()));
        off_the_road = off_the_road || (now == CarAIControl::Mistake::kRunningWide &&
                                        off > hairpins.road_width * 0.5f);
        locked_up =
            locked_up || (now == CarAIControl::Mistake::kLockingUp && controller->brake() == 1.0f);
        before = now;
    }
    EXPECT_EQ(kinds.size(), 3u);
    EXPECT_TRUE(off_the_road) << "running wide never left the road";
    EXPECT_TRUE(locked_up);
    // It gathers itself every time and laps on.
    EXPECT_GT(ai->mistakes(), 5);
    EXPECT_GT(ai->lap_count(), 3);
    EXPECT_GT(glm::dot(car->world_rotation() * glm::vec3(0, 1, 0), glm::vec3(0, 1, 0)), 0.9f);
}

TEST_F(CarAITest, BrakesToItsSpeedPlanBeforeAHairpinAndStaysOnTheRoad) {
    // 120 m straights into 10 m hairpins, on a 10 m road.
    Oval hairpins{.straight = 120.0f, .radius = 10.0f};
    SceneObject* car = nullptr;
    load([&](Scene& scene) {
        add_ground(scene);
        add_circuit(scene, "Circuit", hairpins);
        car = &add_racer(scene, "Racer", hairpins);
    });
    auto* ai = car->get_component<CarAIControl>();
    auto* controller = car->get_component<CarController>();
    // The second hairpin, after a whole straight.
    const float arc = glm::pi<float>() * hairpins.radius;
    const float bend = hairpins.straight * 1.5f + arc;
    float fastest = 0.0f;
    float entry = -1.0f;
    float widest = 0.0f;
    for (int i = 0; i < 60 * 40 && ai->progress().travelled() < bend + arc; ++i) {
        frame();
        float at = ai->progress().travelled();
        if (at > bend - hairpins.straight && at < bend)
            fastest = std::max(fastest, controller->speed());
        if (entry < 0.0f && at >= bend)
            entry = controller->speed();
        if (at >= bend) {
            float across = ai->line().offset_of(car->world_position(), ai->progress().distance());
            widest = std::max(widest, std::abs(across));
        }
    }
    ASSERT_GE(entry, 0.0f) << "never reached the hairpin";
    const float planned = ai->line().speed_at(ai->route().wrap(bend));
    EXPECT_GT(fastest, planned + 8.0f);  // it was much faster on the straight
    EXPECT_LT(entry, planned + 1.0f);    // and braked to the plan in time
    EXPECT_LT(widest, hairpins.road_width * 0.5f);
}

TEST_F(CarAITest, OnceItHasDrivenItsRaceItPullsOverToTheRoadsideAndSlows) {
    SceneObject* car = nullptr;
    load([&](Scene& scene) {
        add_ground(scene);
        add_circuit(scene, "Circuit", oval_);
        car = &add_racer(scene, "Racer", oval_);
        car->get_component<CarAIControl>()->raceLaps = 1;
    });
    auto* ai = car->get_component<CarAIControl>();
    auto* controller = car->get_component<CarController>();
    for (int i = 0; i < 60 * 60 && ai->lap_count() < 1; ++i)
        frame();
    ASSERT_EQ(ai->lap_count(), 1);
    const float finishing_speed = controller->speed();
    EXPECT_GT(finishing_speed, 8.0f);
    run_for(3.0);  // the race freezes a finished car about this long after its line
    EXPECT_GT(off_line(*car), 2.5f);  // off the racing line, toward the far edge
    const float d = ai->progress().distance();
    EXPECT_LT(std::abs(ai->line().offset_of(car->world_position(), d)), oval_.road_width * 0.5f);
    EXPECT_LT(controller->speed(), finishing_speed * 0.6f);
}

TEST_F(CarAITest, APaceFactorBelowOneDrivesSlower) {
    SceneObject* quick = nullptr;
    SceneObject* steady = nullptr;
    load([&](Scene& scene) {
        add_ground(scene);
        add_circuit(scene, "Circuit", oval_);
        quick = &add_racer(scene, "Quick", oval_);
        steady = &add_racer(scene, "Steady", oval_, 16.0f);
        const TypeInfo* info = type_registry().find("CarAIControl");
        ASSERT_TRUE(
            info->find_field("paceFactor")->set(steady->get_component<CarAIControl>(), 0.6));
    });
    run_for(30.0);
    float quick_way = quick->get_component<CarAIControl>()->progress().travelled();
    float steady_way = steady->get_component<CarAIControl>()->progress().travelled();
    EXPECT_GT(quick_way, 500.0f);
    EXPECT_LT(steady_way, quick_way * 0.8f);
    EXPECT_GT(steady_way, quick_way * 0.45f);
}

}  // namespace
}  // namespace lakerace
