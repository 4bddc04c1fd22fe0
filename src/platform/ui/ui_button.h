// A user-interface button. A press (from input, a script or a test) does something only while
// the button is enabled, interactable and active in the hierarchy: it runs the listeners code
// added, then the calls content bound to onClick.
#pragma once

#include <functional>
#include <optional>

#include "platform/core/component.h"
#include "platform/core/event_hook.h"

namespace lakerace {

class UiButton : public Component {
  public:
    // Listeners stay for the button's life; a listener added during a press runs from the next.
    void add_press_listener(std::function<void()> listener);
    // True when the press went through. A press from inside this button's own press (a hook
    // bound back to it) is refused with a log line instead of recursing forever.
    bool press();
    // Accepts presses and shows as available.
    bool accepts_presses() const { return is_running() && interactable; }
    // A press went through less than kPressedSeconds of real time ago: it shows pressed in.
    bool shows_pressed() const;
    static constexpr double kPressedSeconds = 0.2;

    // For event hooks.
    void Press() { (void)press(); }
    void SetInteractable(bool value) { interactable = value; }
    void SetEnabled(bool value) { set_enabled(value); }

    bool interactable = true;
    EventHook on_click;

  private:
    EventHook listeners_;
    bool pressing_ = false;
    std::optional<double> pressed_at_;  // real time
};

}  // namespace lakerace
