// The race lab: championship races run headless as fast as the machine allows, the autopilot at
// the player's wheel at a given skill, each race printed (finishing order, lap times, the gaps in
// seconds at each car's own finish, overtakes, lead changes, the player passed, car-to-car
// contact, rescues, cars stuck) and then totals per level: first places apart from what the
// rules count as won (not last), the median margin to the quickest rival, and the rest per race.
// It also measures each car's stopping distance from 100 km/h.
// Each race has its own race seed, so a run is the same every time. What designers tune the
// rivals with.
#pragma once

#include <filesystem>
#include <ostream>

#include "platform/core/settings.h"

namespace lakerace {

struct RaceLabOptions {
    int races = 20;  // per level
    int level = 0;   // a level of the race scene's table; 0 races every level
    float skill = 0.9f;
    // The share of grip the autopilot keeps in hand in bends; below 0, the scene's own.
    float caution = -1.0f;
    int car = 0;                 // the player's garage car, from 1; 0 takes each in turn
    bool full_throttle = false;  // the autopilot never brakes
    bool alone = false;          // the rivals leave the circuit at the go: the car's own laps
    // No races: each garage car (or `car`) alone from 100 km/h on the start straight to a stop
    // with the brake held, and the metres it took.
    bool stopping = false;
    unsigned seed = 0;  // race N of the run is raced with seed `seed` + N
    Difficulty difficulty = Difficulty::normal;
    // Game time after which a race that neither finished nor failed counts as stuck.
    double time_limit_seconds = 900.0;
};

// Returns 0 when every race ended, 1 when one could not run or did not end in time.
int run_race_lab(const std::filesystem::path& content_root, const RaceLabOptions& options,
                 std::ostream& out, std::ostream& err);

}  // namespace lakerace
