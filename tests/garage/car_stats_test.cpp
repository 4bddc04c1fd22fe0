/*
 * Checks the garage's stats panel, which shows the name of the session's chosen car and four bars,
 * each sized against the best value of that stat among all cars. The scene is built in code with
 * two cars. The test changes chosen_car, runs a frame and then reads the widths in the order top
 * speed, acceleration, braking, grip.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "garage/car_stats.h"
#include "garage/garage_types.h"
#include "platform/ui/ui_layout.h"
#include "support/engine_fixture.h"

namespace lakerace {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;

// Two cars: the first quicker and stronger on the brakes, the second far better in the rest.
class CarStatsTest : public testing::EngineFixture {
  protected:
    CarStatsTest() {
        add_scene("garage", [this](Scene& scene) {
            SceneObject& panel = scene.create_object("Stats");
            stats_ = &panel.add_component<CarStats>();
            stats_->names = {"Quick", "Sure"};
            stats_->topSpeed = {40.0f, 30.0f};
            stats_->acceleration = {1.0f, 10.0f};
            stats_->braking = {12.0f, 6.0f};
            stats_->grip = {2.0f, 2.0f};
            stats_->barLength = 100.0f;
            stats_->nameLabel = panel.add_child("Name").add_component<TextLabel>();
            for (int i = 0; i < 4; ++i) {
                SceneObject& bar = panel.add_child("Bar" + std::to_string(i));
                bars_[i] = &bar.add_component<UiLayout>();
                stats_->bars.emplace_back(bar);
            }
        });
        EXPECT_TRUE(engine_.scenes().load_now("garage").ok());
    }

    std::array<float, 4> widths() const {
        return {bars_[0]->size[0], bars_[1]->size[0], bars_[2]->size[0], bars_[3]->size[0]};
    }

    CarStats* stats_ = nullptr;
    std::array<UiLayout*, 4> bars_{};
};

// The first car's acceleration, 1 against a best of 10, would give a bar 10 long, but the bar is
// held at 15.
TEST_F(CarStatsTest, ShowsTheNameAndStatsOfTheCarOnShowAgainstTheBestOfThem) {
    frame();
    EXPECT_EQ(stats_->nameLabel->text, "Quick");
    // The weakest stat keeps a stub of a bar.
    EXPECT_THAT(widths(), ElementsAre(FloatNear(100.0f, 0.01f), FloatNear(15.0f, 0.01f),
                                      FloatNear(100.0f, 0.01f), FloatNear(100.0f, 0.01f)));

    session().chosen_car = 1;  // the carousel steps on
    frame();
    EXPECT_EQ(stats_->nameLabel->text, "Sure");
    // A width is the value over the best, times barLength: top speed 30 of 40 gives 75 and braking
    // 6 of 12 gives 50. Grip is equal, so it is full for both cars.
    EXPECT_THAT(widths(), ElementsAre(FloatNear(75.0f, 0.01f), FloatNear(100.0f, 0.01f),
                                      FloatNear(50.0f, 0.01f), FloatNear(100.0f, 0.01f)));
}

}  // namespace
}  // namespace lakerace
