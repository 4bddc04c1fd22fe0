/*
 * Checks how format_speed turns metres per second into the text of the speed display.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "race/race_hud.h"

namespace lakerace {
namespace {

TEST(RaceHudTest, SpeedsReadInWholeKilometresPerHourAndACreepingCarStands) {
    // 0.5 m/s is 1.8 km/h and reads 2, but 0.3 m/s, 1.08 km/h, reads 0. The sign is dropped, so
    // reversing at 10 m/s reads 36.
    const std::vector<std::pair<double, std::string>> cases = {
        {0.0, "0 km/h"}, {0.3, "0 km/h"},   {-0.4, "0 km/h"},
        {0.5, "2 km/h"}, {10.0, "36 km/h"}, {-10.0, "36 km/h"}};
    for (const auto& [metres_per_second, text] : cases)
        EXPECT_EQ(format_speed(metres_per_second), text) << metres_per_second;
}

}  // namespace
}  // namespace lakerace
