/*
 * Turns samples of time and distance into lap starts, splits and lap times. Each update walks the
 * marks between the old furthest distance and the new one, with next_mark choosing the mark from
 * the state the previous one left. Samples should come in time order.
 */
#include "trial/lap_clock.h"

#include <algorithm>
#include <cmath>

namespace lakerace {

LapClock::LapClock(double lap_length, std::vector<double> split_fractions)
    : length_(lap_length), fractions_(std::move(split_fractions)) {}

double LapClock::next_mark() const {
    // The first line ahead of where the car began: a car placed past the line starts its
    // first lap a loop later.
    if (!on_lap())
        return (std::floor(furthest_ / length_) + 1.0) * length_;
    if (splits_.size() < fractions_.size())
        return lap_start_mark_ + fractions_[splits_.size()] * length_;
    return lap_start_mark_ + length_;
}

LapClock::Step LapClock::update(double seconds, double travelled) {
    Step step;
    // The first sample is only a baseline, as a crossing needs two samples to be timed.
    if (!last_seconds_) {
        last_seconds_ = seconds;
        last_travelled_ = travelled;
        furthest_ = travelled;
        return step;
    }
    // A lap of no length would put every mark at the same place and the loop would never end.
    if (travelled > furthest_ && length_ > 0.0) {
        for (double mark = next_mark(); mark <= travelled; mark = next_mark()) {
            // When the mark was passed, between the last sample and this one.
            const double share = (mark - last_travelled_) / (travelled - last_travelled_);
            const double at =
                *last_seconds_ + std::clamp(share, 0.0, 1.0) * (seconds - *last_seconds_);
            if (!on_lap()) {
                lap_started_at_ = at;
                lap_start_mark_ = mark;
                step.lap_started = true;
            } else if (splits_.size() < fractions_.size()) {
                step.split = splits_.size();
                splits_.push_back(at - *lap_started_at_);
            } else {
                step.lap_completed = at - *lap_started_at_;
                ++laps_;
                lap_started_at_ = at;
                lap_start_mark_ = mark;
                last_lap_splits_ = std::move(splits_);
                // A moved-from vector has no guaranteed contents, so it is emptied explicitly for
                // the new lap.
                splits_.clear();
                step.lap_started = true;
            }
        }
        furthest_ = travelled;
    }
    last_seconds_ = seconds;
    last_travelled_ = travelled;
    return step;
}

double LapClock::lap_seconds(double now) const {
    return lap_started_at_ ? now - *lap_started_at_ : 0.0;
}

}  // namespace lakerace
