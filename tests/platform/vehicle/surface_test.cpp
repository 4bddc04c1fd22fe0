// What the ground a car drives on does to it: each surface's grip and drag, felt through the
// wheels of a car held at full throttle.
#include <gtest/gtest.h>

#include "platform/physics/mesh_collider.h"
#include "vehicle_fixture.h"

namespace lakerace {
namespace {

using namespace testing;

class SurfaceTest : public VehicleFixture {
  protected:
    // A car standing on open ground of `surface`, settled on its springs.
    CarController& car_on(Surface surface) {
        CarController* car = nullptr;
        load([&](Scene& scene) {
            add_ground(scene).get_component<MeshCollider>()->surface = surface;
            car = add_car(scene, "Car", glm::vec3(0.0f)).get_component<CarController>();
        });
        run_for(0.5);
        return *car;
    }
    float speed_after(CarController& car, double seconds) {
        car.move(0.0f, 1.0f, 0.0f);
        run_for(seconds);
        return car.speed();
    }
};

struct SurfaceCase {
    Surface surface;
    float low;  // m/s after 5 s at full throttle, from a standstill
    float high;
};

class SurfaceSpeedTest : public SurfaceTest, public ::testing::WithParamInterface<SurfaceCase> {};

TEST_P(SurfaceSpeedTest, FullThrottleForFiveSecondsReachesTheSurfacesSpeed) {
    CarController& car = car_on(GetParam().surface);
    const float speed = speed_after(car, 5.0);
    EXPECT_GE(speed, GetParam().low);
    EXPECT_LE(speed, GetParam().high);
    EXPECT_TRUE(car.wheel_on(GetParam().surface));
}

// The standard car: 30 m/s top speed, 6 m/s² at full throttle.
INSTANTIATE_TEST_SUITE_P(
    Surfaces, SurfaceSpeedTest,
    ::testing::Values(SurfaceCase{Surface::kRoad, 28.5f, 30.5f},
                      SurfaceCase{Surface::kKerb, 26.0f, 30.0f},
                      SurfaceCase{Surface::kGrass, 12.0f, 17.0f},
                      SurfaceCase{Surface::kSand, 5.0f, 8.0f},
                      SurfaceCase{Surface::kWater, 1.0f, 4.0f}),
    [](const ::testing::TestParamInfo<SurfaceCase>& info) {
        return EnumTraits<Surface>::info().find(static_cast<int>(info.param.surface))->first;
    });

TEST_F(SurfaceTest, OnGrassFullThrottleHoldsTheCarWellBelowItsTopSpeed) {
    CarController& car = car_on(Surface::kGrass);
    const float settled = speed_after(car, 20.0);
    EXPECT_LE(settled, car.topSpeed * 2.0f / 3.0f);
    // It settles rather than creeping on toward the top speed.
    EXPECT_NEAR(speed_after(car, 5.0), settled, 0.3f);
    EXPECT_FALSE(car.wheel_on(Surface::kRoad));
}

TEST_F(SurfaceTest, TheWheelsFeelTheMeshUnderThemWhereverCodeMovesOrHidesIt) {
    SceneObject* patch = nullptr;
    CarController* car = nullptr;
    load([&](Scene& scene) {
        add_ground(scene);
        // Sand 2 cm above the road, from x = 0 to 10: beside the car at x = -5.
        patch = &scene.create_object("Sand Patch");
        auto& sand = patch->add_component<MeshCollider>();
        sand.vertices = {0, 0.02f, -10, 10, 0.02f, -10, 10, 0.02f, 10, 0, 0.02f, 10};
        sand.triangles = {0, 2, 1, 0, 3, 2};
        sand.surface = Surface::kSand;
        car = add_car(scene, "Car", {-5.0f, 0.0f, 0.0f}).get_component<CarController>();
    });
    run_for(0.5);
    EXPECT_TRUE(car->wheel_on(Surface::kRoad));
    EXPECT_FALSE(car->wheel_on(Surface::kSand));

    patch->local().position.x = -10.0f;  // now under the car
    run_for(0.5);
    EXPECT_TRUE(car->wheel_on(Surface::kSand));
    EXPECT_FALSE(car->wheel_on(Surface::kRoad));

    patch->set_active(false);
    run_for(0.5);
    EXPECT_TRUE(car->wheel_on(Surface::kRoad));
    EXPECT_FALSE(car->wheel_on(Surface::kSand));
}

}  // namespace
}  // namespace lakerace
