#include "race/start_line.h"

#include <cmath>

namespace lakerace {

namespace {

// Metres either side of the last place, so the car's own stretch is followed where the loop
// passes close to itself.
constexpr float kSearchWindow = 60.0f;

}  // namespace

StartLine::Crossing StartLine::advance(glm::vec3 position) {
    if (!route_.valid())
        return Crossing::kNone;
    const float now = placed_ ? route_.nearest_distance(position, along_, kSearchWindow)
                              : route_.nearest_distance(position);
    if (!placed_) {
        placed_ = true;
        along_ = now;
        return Crossing::kNone;
    }
    const float step = route_.difference(along_, now);
    const float half = route_.length() / 2.0f;
    // Over the line forwards: from the loop's end to its start.
    const bool over = step > 0.0f && along_ > half && now < half;
    // Back over it: what was driven past it no longer counts.
    const bool back = step < 0.0f && along_ < half && now > half;
    along_ = now;
    driven_ += step;
    if (back)
        driven_ = std::min(driven_, 0.0f);
    if (!over)
        return Crossing::kNone;
    const bool lap = crossed_ && driven_ >= kLapShare * route_.length();
    crossed_ = true;
    driven_ = 0.0f;
    return lap ? Crossing::kLapEnded : Crossing::kLapStarted;
}

}  // namespace lakerace
