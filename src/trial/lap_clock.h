// Times flying laps from the line: fed the distance a car has travelled round the circuit
// (negative while it is still behind the line), it starts the first lap as the car crosses
// the line and ends each lap as it crosses again, with a split at each sector point between.
// Crossing times are interpolated between two samples, so a lap is timed finer than a frame.
// Only a new furthest distance counts: reversing and driving over a line again counts nothing.
#pragma once

#include <optional>
#include <vector>

namespace lakerace {

class LapClock {
  public:
    // `split_fractions`: the sector points as shares of the lap, ascending, inside (0, 1).
    LapClock(double lap_length, std::vector<double> split_fractions);

    struct Step {
        // The line was crossed: a lap began (the first, or the next after one ended).
        bool lap_started = false;
        // The lap that ended with this step, its time in seconds.
        std::optional<double> lap_completed;
        // The sector point reached in this step (0 for the first).
        std::optional<size_t> split;
    };
    // The car had travelled `travelled` metres at `seconds`.
    Step update(double seconds, double travelled);

    bool on_lap() const { return lap_started_at_.has_value(); }
    // Seconds into the lap being driven at `now`; 0 before the first crossing.
    double lap_seconds(double now) const;
    // The lap being driven's splits so far, seconds from its start.
    const std::vector<double>& splits() const { return splits_; }
    // The splits of the lap completed last.
    const std::vector<double>& last_lap_splits() const { return last_lap_splits_; }
    size_t split_count() const { return fractions_.size(); }
    // The laps completed so far.
    int laps() const { return laps_; }

  private:
    // Where the next mark (sector point or line) lies, metres from the first crossing.
    double next_mark() const;

    double length_;
    std::vector<double> fractions_;
    // The last sample.
    std::optional<double> last_seconds_;
    double last_travelled_ = 0.0;
    double furthest_ = 0.0;
    std::optional<double> lap_started_at_;
    // Metres travelled where the lap being driven began.
    double lap_start_mark_ = 0.0;
    std::vector<double> splits_;
    std::vector<double> last_lap_splits_;
    int laps_ = 0;
};

}  // namespace lakerace
