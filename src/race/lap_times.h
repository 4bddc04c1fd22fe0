// The race clock the HUD shows: the race time, the time of the lap being driven and the best
// lap so far. It runs only while told to, and stops for good once the race is over.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lakerace {

class LapTimes {
  public:
    // Moves the clock on by `seconds` if it runs.
    void advance(double seconds, bool running);
    // The lap counter now reads `lap`; a higher number than before ends the lap being driven.
    void reach_lap(int lap);
    // Laps counted at a line rather than by the lap counter (free mode): the lap being driven
    // ends and the next begins, or it begins again from 0 without counting (a run-up).
    void next_lap();
    void restart_lap();
    // The player finished: the lap being driven ends and the clock stops.
    void finish();

    double race_seconds() const { return race_; }
    // The lap being driven; once finished, the last lap.
    double lap_seconds() const { return lap_; }
    std::optional<double> best_lap_seconds() const { return best_; }
    // The laps driven to their end, in order.
    const std::vector<double>& laps() const { return laps_; }
    bool finished() const { return finished_; }

  private:
    // The lap being driven has ended: it may be the best.
    void record_lap();

    double race_ = 0.0;
    double lap_ = 0.0;
    std::optional<double> best_;
    std::vector<double> laps_;
    int lap_number_ = 0;
    bool finished_ = false;
};

// "m:ss.t", e.g. "1:05.3".
std::string format_race_time(double seconds);

}  // namespace lakerace
