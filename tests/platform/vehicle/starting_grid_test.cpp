// The starting grid gives each computer driver its slot's skill for this race: varied by the
// race's seed within the slot's spread, the same for the same seed, and scaled by the player's
// difficulty.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "platform/core/settings.h"
#include "platform/vehicle/car_ai_control.h"
#include "platform/vehicle/race_seed.h"
#include "platform/vehicle/starting_grid.h"
#include "vehicle_fixture.h"

namespace lakerace {
namespace {

// The slot's skill before the difficulty and the spread act on it; both tests work out their
// expected values from these two.
constexpr float kPace = 0.8f;
constexpr float kCaution = 0.4f;

class StartingGridTest : public testing::VehicleFixture {
  protected:
    // The driver a grid of one slot made, raced on `seed` at `difficulty` (none: no settings).
    const CarAIControl& race(std::uint32_t seed, std::optional<Difficulty> difficulty,
                             float spread) {
        // The seed, and any settings, go into the engine's services before the scene loads, so
        // they are in place when the grid becomes active.
        engine_.services().provide(std::make_shared<RaceSeed>(seed));
        if (difficulty) {
            auto settings = std::make_shared<Settings>();
            settings->difficulty = *difficulty;
            engine_.services().provide(settings);
        }
        // Set by the builder during load(). It points into the scene just loaded, so take what you
        // need from the result before calling race() again.
        CarAIControl* driver = nullptr;
        load([&](Scene& scene) {
            SceneObject& car = scene.create_object("Car");
            driver = &car.add_component<CarAIControl>();
            SceneObject& slot = scene.create_object("Slot");
            auto& skill = slot.add_component<DriverSkill>();
            skill.paceFactor = kPace;
            skill.cornerCaution = kCaution;
            skill.paceSpread = spread;
            SceneObject& grid = scene.create_object("Grid");
            // The grid stays inactive until its car and slot are listed, so it never becomes
            // active with empty lists.
            grid.set_active(false);
            auto& starting = grid.add_component<StartingGrid>();
            starting.cars.emplace_back(car);
            starting.slots.emplace_back(slot);
            grid.set_active(true);
        });
        return *driver;
    }
};

TEST_F(StartingGridTest, TheDifficultyScalesTheRivalsPace) {
    // The case without settings has to come first: all four share one engine, and race() never
    // withdraws the Settings it has provided.
    const std::pair<std::optional<Difficulty>, float> cases[] = {
        {std::nullopt, kPace},
        {Difficulty::normal, kPace},
        {Difficulty::easy, kPace * kEasyPace},
        {Difficulty::hard, kPace * kHardPace},
    };
    for (const auto& [difficulty, pace] : cases) {
        // With a spread of 0 the seed has nothing to vary, so the pace can be compared with one
        // exact value.
        const CarAIControl& driver = race(1, difficulty, 0.0f);
        EXPECT_FLOAT_EQ(driver.paceFactor, pace);
        EXPECT_FLOAT_EQ(driver.cornerCaution, kCaution);
    }
}

TEST_F(StartingGridTest, EachRaceSeedVariesTheDriverWithinItsSpreadAndTheSameSeedRepeatsIt) {
    // Allows a pace of 0.76 to 0.84 and a caution of 0.38 to 0.42.
    constexpr float kSpread = 0.05f;
    float lowest = 1e9f;
    float highest = 0.0f;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        const CarAIControl& driver = race(seed, Difficulty::normal, kSpread);
        // Copied, because the race() call at the end of the loop loads the scene again.
        const float pace = driver.paceFactor;
        EXPECT_GE(pace, kPace * (1.0f - kSpread));
        EXPECT_LE(pace, kPace * (1.0f + kSpread));
        EXPECT_GE(driver.cornerCaution, kCaution * (1.0f - kSpread));
        EXPECT_LE(driver.cornerCaution, kCaution * (1.0f + kSpread));
        EXPECT_LE(std::abs(driver.lineShift), 1.2f);
        // The check after the loop wants these extremes more than 0.04 apart, half of the 0.08 the
        // spread allows.
        lowest = std::min(lowest, pace);
        highest = std::max(highest, pace);
        EXPECT_FLOAT_EQ(race(seed, Difficulty::normal, kSpread).paceFactor, pace);
    }
    // Twenty races reach well across the spread.
    EXPECT_GT(highest - lowest, kPace * kSpread);
}

}  // namespace
}  // namespace lakerace
