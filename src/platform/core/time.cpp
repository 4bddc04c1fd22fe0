/*
 * Turns steady-clock readings into one frame's real and game time.
 */
#include "platform/core/time.h"

#include <algorithm>

namespace lakerace {

double SteadyClock::now_seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void Time::begin_frame(double now) {
    real_delta_ = std::max(0.0, now - last_now_);
    last_now_ = now;
    real_time_ += real_delta_;
    // Capped before scaling: a 2 s stall at scale 0.5 adds 0.125 s.
    game_delta_ = suspended_ ? 0.0 : std::min(real_delta_, kMaxGameDelta) * time_scale_;
    game_time_ += game_delta_;
    ++frame_count_;
}

}  // namespace lakerace
