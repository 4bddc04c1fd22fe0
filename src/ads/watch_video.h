// A rewarded-ad button: a press runs the controller's rewarded flow, and the configured reward
// action runs when the player earns the reward.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event_hook.h"
#include "platform/core/handle.h"
#include "platform/ui/ui_button.h"

namespace lakerace {

class WatchVideo : public Component {
  public:
    // The button pressed; left empty, the UiButton on this object.
    Handle<UiButton> WatchVideoButton;
    // The reward action (a car unlock, say).
    EventHook RewadFunction;

    void ShowWatchVideo();

  protected:
    void on_start() override;
};

}  // namespace lakerace
