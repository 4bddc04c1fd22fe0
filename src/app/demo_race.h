// The headless demo race: a championship level driven by the autopilot on the real race scene,
// as fast as the machine runs it, on prefs in memory so saved progress is never touched. It
// prints the race as it goes (laps, place, finish) and how it ended.
#pragma once

#include <filesystem>
#include <ostream>

namespace lakerace {

struct DemoRaceOptions {
    int level = 1;
    // Game time after which the demo gives up on a race that neither finishes nor fails.
    double time_limit_seconds = 600.0;
};

// Returns 0 when the race ended (won or lost), 1 when it could not run or did not end in time.
int run_demo_race(const std::filesystem::path& content_root, const DemoRaceOptions& options,
                  std::ostream& out, std::ostream& err);

}  // namespace lakerace
