#include "race/level_row.h"

#include <algorithm>

#include <fmt/format.h>

namespace lakerace {

namespace {

constexpr int kCars = 3;
// startLap and five more stages can follow each other before the finish.
constexpr size_t kMostRules = 6;

}  // namespace

std::string LevelRow::problem() const {
    if (laps < 1)
        return fmt::format("laps {} is not a number of laps", laps);
    for (int car : rivals) {
        if (car < 1 || car > kCars)
            return fmt::format("rivals holds car {}; there are cars 1 to {}", car, kCars);
    }
    if (rivals.size() > static_cast<size_t>(kCars) || rivals.size() != freezeDelays.size())
        return fmt::format("{} rivals but {} freezeDelays", rivals.size(), freezeDelays.size());
    if (lapThresholds.empty() || lapThresholds.size() > kMostRules)
        return fmt::format("lapThresholds holds {} counts; a level has 1 to {}",
                           lapThresholds.size(), kMostRules);
    if (!std::is_sorted(lapThresholds.begin(), lapThresholds.end(), std::less_equal<int>()))
        return "lapThresholds must rise from one count to the next";
    if (musicGroup != kEarlyMusic && musicGroup != kLateMusic)
        return fmt::format("musicGroup {} is neither {} nor {}", musicGroup, kEarlyMusic,
                           kLateMusic);
    return {};
}

}  // namespace lakerace
