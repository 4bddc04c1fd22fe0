/*
 * Checks a level's content before a race uses it and finds the row by level number. The lookup
 * turns level L into element L - 1, fetches the row from that object and hands it out only if the
 * row's own check returns an empty text. Otherwise the first problem found goes to the caller's
 * config check and the caller gets nullptr.
 */
#include "race/level_row.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/config_check.h"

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
    // The cap of three matters to the position ranking, which puts the player and the rivals into
    // an array of four.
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
    // Sorted copies compare who races, not in which order: rivals 2 and 3 give 0, 2, 3, which a
    // grid of 3, 0, 2 matches.
    std::vector<int> racers = rivals;
    racers.push_back(0);
    std::vector<int> grid = gridOrder;
    std::sort(racers.begin(), racers.end());
    std::sort(grid.begin(), grid.end());
    if (grid != racers)
        return "gridOrder must hold the player (0) and each rival once";
    return {};
}

const LevelRow* find_level_row(ConfigCheck& config, const std::vector<Handle<SceneObject>>& rows,
                               std::string_view field, int level) {
    // Level 0 or below would wrap to a huge index in the cast, so it ends here without a report.
    if (level < 1)
        return nullptr;
    const auto element = static_cast<size_t>(level - 1);
    SceneObject* object = config.element(rows, element, field);
    const std::string name = fmt::format("{}[{}]", field, element);
    const LevelRow* row = object ? config.component_on<LevelRow>(*object, name) : nullptr;
    if (!row)
        return nullptr;
    if (const std::string problem = row->problem(); !problem.empty()) {
        config.report(name, problem);
        return nullptr;
    }
    return row;
}

}  // namespace lakerace
