// The driving controls a touch screen holds: every finger resting on a TouchPad on show holds
// that pad's control, so one thumb can steer while the other accelerates.
#pragma once

#include <vector>

#include "platform/vehicle/drive_input.h"

namespace lakerace {

class SceneManager;

struct TouchPoint {
    float x = 0.0f;  // drawable pixels
    float y = 0.0f;
};

// What the fingers hold on a window of `width` x `height`; nothing held reads as no input.
DriveInput touch_drive(const SceneManager& scenes, int width, int height,
                       const std::vector<TouchPoint>& fingers);

// `keys` with whatever the touch controls hold laid over it: a held touch control wins.
DriveInput combine_drive(const DriveInput& keys, const DriveInput& touch);

}  // namespace lakerace
