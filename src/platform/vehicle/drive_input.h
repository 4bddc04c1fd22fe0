// The player's driving input, shared as a service: the frontend writes it every frame from the
// keyboard, gamepad or touch controls, tests set it, and CarUserControl reads it:
//
//     engine.services().provide(std::make_shared<DriveInput>());
#pragma once

namespace lakerace {

struct DriveInput {
    float steer = 0.0f;     // -1 full left to 1 full right
    float throttle = 0.0f;  // -1 full reverse to 1 full ahead
    float brake = 0.0f;     // 0 to 1
    bool rescue = false;    // held: put the car back on the track
};

}  // namespace lakerace
