// The race lab: championship races run headless as fast as the machine allows, the autopilot at
// the player's wheel at a given skill, each race printed (finishing order, lap times, gaps,
// overtakes, car-to-car contact, cars stuck) and then totals per level with the win rate. What
// designers tune the rivals with.
#pragma once

#include <filesystem>
#include <ostream>

namespace lakerace {

struct RaceLabOptions {
    int races = 20;  // per level
    int level = 0;   // a level of the race scene's table; 0 races every level
    float skill = 0.9f;
    // The share of grip the autopilot keeps in hand in bends; below 0, the scene's own.
    float caution = -1.0f;
    int car = 0;  // the player's garage car, 1 to 4; 0 takes each in turn
    // Game time after which a race that neither finished nor failed counts as stuck.
    double time_limit_seconds = 900.0;
};

// Returns 0 when every race ended, 1 when one could not run or did not end in time.
int run_race_lab(const std::filesystem::path& content_root, const RaceLabOptions& options,
                 std::ostream& out, std::ostream& err);

}  // namespace lakerace
