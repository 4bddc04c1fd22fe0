/*
 * Names the driving controls and, on each update, matches a pad's visuals to the touch state.
 */
#include "platform/ui/touch_pad.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/ui_image.h"

namespace lakerace {

const EnumInfo& EnumTraits<TouchControl>::info() {
    static const EnumInfo kInfo{
        "TouchControl", {{"SteerLeft", 0}, {"SteerRight", 1}, {"Accelerate", 2}, {"Brake", 3}}};
    return kInfo;
}

void TouchPad::on_update() {
    const TouchScreen* screen = engine().services().find<TouchScreen>();
    const bool shown = !screen || screen->touched;
    // Switches the image and the children but leaves the pad's own object active, since the pad
    // acts only while that is on show.
    if (UiImage* image = object().get_component<UiImage>())
        image->set_enabled(shown);
    for (SceneObject* child : object().live_children())
        child->set_active(shown);
}

}  // namespace lakerace
