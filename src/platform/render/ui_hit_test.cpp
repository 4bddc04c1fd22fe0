/*
 * Finds the last object in scene order that catches the pointer, then climbs from it to a button.
 * The walk uses the same for_each_object order as the draw list, so the object hit is the one
 * painted last.
 */
#include "platform/render/ui_hit_test.h"

#include "platform/core/scene_manager.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_layout.h"

namespace lakerace {

namespace {

// Text labels do not count, so a label without an image lets the pointer through to what is
// beneath.
bool catches_pointer(const SceneObject& object) {
    const UiImage* image = object.get_component<UiImage>();
    const UiButton* button = object.get_component<UiButton>();
    return (image && image->is_running()) || (button && button->is_running());
}

UiButton* owning_button(SceneObject& object) {
    // Starts at the object itself. A button that is not running is passed over and the search goes
    // on upwards.
    for (SceneObject* at = &object; at; at = at->parent()) {
        UiButton* button = at->get_component<UiButton>();
        if (button && button->is_running())
            return button;
    }
    return nullptr;
}

}  // namespace

UiButton* button_under_pointer(const SceneManager& scenes, int window_width, int window_height,
                               float x, float y) {
    // Later in drawing order is on top, so the last hit wins.
    SceneObject* top = nullptr;
    scenes.for_each_object([&](SceneObject& object) {
        if (!object.active_in_hierarchy() || !catches_pointer(object))
            return;
        if (screen_rect(object, window_width, window_height).contains(x, y))
            top = &object;
    });
    return top ? owning_button(*top) : nullptr;
}

}  // namespace lakerace
