/*
 * Reads the fingers on the scene's touch pads as a DriveInput and merges it with the one from the
 * keys. touch_drive() keeps no state, so a control is on only while a finger in the given list
 * lies within its pad.
 */
#include "app/frontend/touch_drive.h"

#include <algorithm>

#include "platform/core/scene_manager.h"
#include "platform/core/scene_object.h"
#include "platform/ui/touch_pad.h"
#include "platform/ui/ui_layout.h"

namespace lakerace {

DriveInput touch_drive(const SceneManager& scenes, int width, int height,
                       const std::vector<TouchPoint>& fingers) {
    bool held[4] = {false, false, false, false};
    scenes.for_each_object([&](SceneObject& object) {
        const TouchPad* pad = object.get_component<TouchPad>();
        if (!pad || !pad->is_running())
            return;
        const PixelRect rect = screen_rect(object, width, height);
        for (const TouchPoint& finger : fingers) {
            // Several fingers can hold different pads at once, and a second finger on the same pad
            // changes nothing.
            if (rect.contains(finger.x, finger.y))
                held[static_cast<int>(pad->control)] = true;
        }
    });
    auto on = [&](TouchControl control) { return held[static_cast<int>(control)] ? 1.0f : 0.0f; };
    DriveInput input;
    // Right gives 1, left -1, and both together cancel to 0.
    input.steer = on(TouchControl::kSteerRight) - on(TouchControl::kSteerLeft);
    input.throttle = on(TouchControl::kAccelerate);
    input.brake = on(TouchControl::kBrake);
    return input;
}

DriveInput combine_drive(const DriveInput& keys, const DriveInput& touch) {
    DriveInput input = keys;
    // Touch wins only when it is not zero, so an untouched screen, or left and right held
    // together, leaves the keys' steering in place.
    if (touch.steer != 0.0f)
        input.steer = touch.steer;
    if (touch.throttle != 0.0f)
        input.throttle = touch.throttle;
    // The stronger brake counts, whichever side it comes from.
    input.brake = std::max(keys.brake, touch.brake);
    return input;
}

}  // namespace lakerace
