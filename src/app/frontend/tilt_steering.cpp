#include "app/frontend/tilt_steering.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lakerace {

namespace {

constexpr double kRadians = std::numbers::pi / 180.0;

}  // namespace

double screen_lean_degrees(const DeviceTilt& tilt) {
    // The way up in the device's own axes (x right, y to its top, z out of the screen), from the
    // orientation's rotations about x (beta) then y (gamma); alpha, about the vertical, does not
    // move it.
    const double beta = tilt.beta * kRadians;
    const double gamma = tilt.gamma * kRadians;
    const double up_x = -std::sin(gamma) * std::cos(beta);
    const double up_y = std::sin(beta);
    // The screen's rightward edge in the device's axes: the screen turns the other way to the
    // device, so at 90 its right is the device's bottom.
    const double angle = tilt.screen_angle * kRadians;
    const double right_x = std::cos(angle);
    const double right_y = -std::sin(angle);
    const double up_along_right = std::clamp(up_x * right_x + up_y * right_y, -1.0, 1.0);
    // With the right edge lowered, up leans towards the screen's left.
    return -std::asin(up_along_right) / kRadians;
}

float tilt_steer(const DeviceTilt& tilt, float sensitivity) {
    const double lean = screen_lean_degrees(tilt);
    const double past = std::max(std::abs(lean) - kTiltDeadZoneDegrees, 0.0);
    const double steer = std::min(past * sensitivity / kTiltFullLockDegrees, 1.0);
    return static_cast<float>(std::copysign(steer, lean));
}

}  // namespace lakerace
