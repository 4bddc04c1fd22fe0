/*
 * Connects a button press to the controller's rewarded flow, which receives the reward hook; the
 * button is looked up once, at start.
 */
#include "ads/watch_video.h"

#include <fmt/format.h>

#include "ads/ads_controller.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace lakerace {

void WatchVideo::on_start() {
    if (!WatchVideoButton)
        WatchVideoButton = object().get_component<UiButton>();
    UiButton* button = WatchVideoButton.get();
    if (!button) {
        debug_log::info(fmt::format(
            "WatchVideo on \"{}\": no WatchVideoButton is set and the object has no UiButton",
            object().path()));
        return;
    }
    // The listener holds a handle, not a bare pointer, so a press that finds this component gone
    // does nothing.
    button->add_press_listener([self = Handle<WatchVideo>(this)] {
        if (WatchVideo* watch = self.get())
            watch->ShowWatchVideo();
    });
}

void WatchVideo::ShowWatchVideo() {
    if (AdsController* controller = AdsController::Instance(engine()))
        controller->WatchVideoFunc(RewadFunction);
}

}  // namespace lakerace
