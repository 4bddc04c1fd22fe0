/*
 * Shows or hides a hint's label and backdrop together, reading the settings and the touch state
 * afresh on activation and on every update, so a rebound key or a first touch takes effect without
 * any notification.
 */
#include "platform/ui/control_hint.h"

#include <fmt/format.h>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/core/settings.h"
#include "platform/ui/text_label.h"
#include "platform/ui/touch_pad.h"
#include "platform/ui/ui_image.h"

namespace lakerace {

std::string key_hint(const KeyBindings& keys) {
    return fmt::format("{}/{} steer, {} drives, {} brakes", keys.steer_left, keys.steer_right,
                       keys.accelerate, keys.brake);
}

void ControlHint::follow_settings() {
    const Settings* settings = engine().services().find<Settings>();
    TextLabel* label = object().get_component<TextLabel>();
    if (!label || !settings)
        return;
    // Keys mean nothing to a player driving with the touch pads.
    const TouchScreen* screen = engine().services().find<TouchScreen>();
    // With no TouchScreen service the screen counts as untouched, so the setting alone decides.
    const bool shown = settings->control_hints && !(screen && screen->touched);
    label->set_enabled(shown);
    if (UiImage* backdrop = object().get_component<UiImage>())
        backdrop->set_enabled(shown);
    label->text = key_hint(settings->keys);
}

}  // namespace lakerace
