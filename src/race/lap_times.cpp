#include "race/lap_times.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace lakerace {

void LapTimes::advance(double seconds, bool running) {
    if (!running || finished_)
        return;
    race_ += seconds;
    lap_ += seconds;
}

void LapTimes::reach_lap(int lap) {
    if (finished_ || lap <= lap_number_)
        return;
    // The first reading is the lap the race starts on, not the end of one.
    if (lap_number_ > 0)
        next_lap();
    lap_number_ = lap;
}

void LapTimes::next_lap() {
    if (finished_)
        return;
    record_lap();
    lap_ = 0.0;
}

void LapTimes::restart_lap() {
    if (!finished_)
        lap_ = 0.0;
}

void LapTimes::finish() {
    if (finished_)
        return;
    // The last lap's time stays on show.
    record_lap();
    finished_ = true;
}

void LapTimes::record_lap() {
    best_ = best_ ? std::min(*best_, lap_) : lap_;
    laps_.push_back(lap_);
}

std::string format_race_time(double seconds) {
    const long tenths = std::lround(std::max(seconds, 0.0) * 10.0);
    return fmt::format("{}:{:02}.{}", tenths / 600, (tenths / 10) % 60, tenths % 10);
}

}  // namespace lakerace
