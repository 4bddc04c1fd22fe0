// Tilt steering reads the lean of the screen's horizontal edge however the phone is held: flat,
// tipped back towards the player or upright, in either landscape and in portrait.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "app/frontend/tilt_steering.h"

namespace lakerace {
namespace {

constexpr double kRadians = std::numbers::pi / 180.0;

// The orientation angles of a phone in landscape (the screen turned 90) tipped back `tip`
// degrees from upright (90: flat on its back) with the screen's right edge lowered by `lean`.
DeviceTilt landscape(double tip, double lean) {
    // The way up in the screen's axes (right, up, out of the glass), then in the device's: at 90
    // its x runs up the screen, its y to the screen's left.
    const double right = -std::sin(lean * kRadians);
    const double up = std::cos(lean * kRadians) * std::cos(tip * kRadians);
    const double out = std::cos(lean * kRadians) * std::sin(tip * kRadians);
    const double x = up, y = -right, z = out;
    return {
        .beta = std::asin(y) / kRadians, .gamma = std::atan2(-x, z) / kRadians, .screen_angle = 90};
}

TEST(TiltSteeringTest, TheLeanIsReadHoweverFarThePhoneIsTippedBack) {
    for (double tip : {90.0, 60.0, 30.0, 5.0}) {
        for (double lean : {-40.0, -10.0, 0.0, 7.5, 20.0}) {
            EXPECT_NEAR(screen_lean_degrees(landscape(tip, lean)), lean, 1e-6)
                << "tipped " << tip << ", leaning " << lean;
        }
    }
}

TEST(TiltSteeringTest, TheOtherLandscapeAndPortraitReadTheirOwnRightEdge) {
    // Flat on its back: the other landscape (270) lowers the right edge with the top raised the
    // other way; portrait lowers it with gamma.
    EXPECT_NEAR(screen_lean_degrees({.beta = -12.0, .gamma = 0.0, .screen_angle = 270}), 12.0,
                1e-6);
    EXPECT_NEAR(screen_lean_degrees({.beta = 0.0, .gamma = 15.0, .screen_angle = 0}), 15.0, 1e-6);
}

TEST(TiltSteeringTest, ADeadZoneThenASteerGrowingWithSensitivityToFullLock) {
    const struct {
        double lean;
        float sensitivity;
        float steer;
    } cases[] = {
        {0.0, 1.0f, 0.0f},
        {kTiltDeadZoneDegrees - 0.5, 2.0f, 0.0f},  // a trembling hand steers nothing
        {kTiltDeadZoneDegrees + 10.0, 1.0f, 10.0f / kTiltFullLockDegrees},
        {-(kTiltDeadZoneDegrees + 10.0), 1.0f, -10.0f / kTiltFullLockDegrees},
        {kTiltDeadZoneDegrees + 10.0, 2.0f, 20.0f / kTiltFullLockDegrees},
        {kTiltDeadZoneDegrees + kTiltFullLockDegrees, 1.0f, 1.0f},
        {-80.0, 1.0f, -1.0f},  // past full lock stays there
    };
    for (const auto& c : cases)
        EXPECT_NEAR(tilt_steer(landscape(45.0, c.lean), c.sensitivity), c.steer, 1e-5)
            << c.lean << " at " << c.sensitivity;
}

}  // namespace
}  // namespace lakerace
