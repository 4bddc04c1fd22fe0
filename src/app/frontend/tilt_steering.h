// Steering by tilting a phone like a wheel: the lean of the screen's horizontal edge, read from
// the device's orientation (the browser's DeviceOrientation angles), past a dead zone and scaled
// by the player's sensitivity, as a steer from -1 (full left) to 1 (full right).
#pragma once

namespace lakerace {

struct DeviceTilt {
    double beta = 0.0;     // degrees about the device's x axis (its top edge raised: positive)
    double gamma = 0.0;    // degrees about its y axis (its right edge lowered: positive)
    int screen_angle = 0;  // the screen's rotation: 0 portrait, 90 or 270 landscape
};

// A lean within this many degrees of level steers nothing, so a hand's tremble does not.
inline constexpr double kTiltDeadZoneDegrees = 3.0;
// At sensitivity 1 the steer is full this many degrees past the dead zone.
inline constexpr double kTiltFullLockDegrees = 25.0;

// Degrees the screen's right edge hangs below its left (negative: above), however far the phone
// is tipped back towards the player.
double screen_lean_degrees(const DeviceTilt& tilt);
float tilt_steer(const DeviceTilt& tilt, float sensitivity);

}  // namespace lakerace
