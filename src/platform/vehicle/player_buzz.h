// A short buzz of the phone in the player's hand when their own car crashes or is rescued.
#pragma once

#include "platform/core/component.h"

namespace lakerace {

inline constexpr int kCrashBuzzMs = 60;
inline constexpr int kRescueBuzzMs = 120;

// Buzzes for `milliseconds` when `on_car` is on the car the player drives (its CarUserControl
// runs) and the device can.
void buzz_for_player(Component& on_car, int milliseconds);

}  // namespace lakerace
