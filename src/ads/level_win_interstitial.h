// Placed on the level-complete panel: while the panel is up it disables the panel's buttons,
// shows the second interstitial behind the advertising loading screen, then enables them again.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/event_hook.h"
#include "platform/core/handle.h"
#include "platform/ui/ui_button.h"

namespace lakerace {

class LevelWinInterstitial : public Component {
  public:
    // Seconds of real time from the panel's appearance to the ad.
    float waittime = 3.0f;
    // Made non-interactable while the sequence runs; empty entries are skipped.
    std::vector<Handle<UiButton>> btns;
    // Runs when the sequence ends.
    EventHook nativeadsload;
    // Runs each time the component is deactivated.
    EventHook disableEvent;

    // Starts the sequence again, beside any that runs.
    void restart();
    void set_buttons_interactable(bool isActive);
    // Buttons off; after `waittime`, when ads can be shown, the loading screen for 2 s, the
    // interstitial, 2 s more; buttons on; `nativeadsload`. Every wait counts real time.
    Sequence show_ad_after_win();

  protected:
    void on_activate() override;
    void on_deactivate() override;
};

}  // namespace lakerace
