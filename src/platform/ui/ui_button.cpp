/*
 * Carries out a button's press under a flag held across both hook calls, and stamps it with real
 * time so the pressed look runs out by itself, with nothing to reset.
 */
#include "platform/ui/ui_button.h"

#include <utility>

#include <fmt/format.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace lakerace {

void UiButton::add_press_listener(std::function<void()> listener) {
    listeners_.add(std::move(listener));
}

bool UiButton::press() {
    if (!accepts_presses())
        return false;
    if (pressing_) {
        debug_log::error(
            fmt::format("UiButton on \"{}\": a press from inside its own press was "
                        "ignored",
                        object().path()));
        return false;
    }
    pressing_ = true;
    // Stamped before the hooks run, so shows_pressed() already counts this press inside them.
    pressed_at_ = engine().time().real_time();
    listeners_.invoke();
    on_click.invoke();
    pressing_ = false;
    return true;
}

bool UiButton::shows_pressed() const {
    return pressed_at_ && engine().time().real_time() - *pressed_at_ < kPressedSeconds;
}

}  // namespace lakerace
