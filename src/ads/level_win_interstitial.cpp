#include "ads/level_win_interstitial.h"

#include "ads/ads_controller.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/prefs/prefs_store.h"
#include "state/names.h"

namespace lakerace {

namespace {

// The loading screen stands this long before the interstitial and after it.
constexpr double kAroundInterstitial = 2.0;

void set_loading_screen(const Handle<AdsController>& ads, bool active) {
    if (AdsController* controller = ads.get()) {
        if (SceneObject* screen = controller->_LoadingScreen.get())
            screen->set_active(active);
    }
}

}  // namespace

void LevelWinInterstitial::on_activate() {
    start_sequence(show_ad_after_win());
}

void LevelWinInterstitial::on_deactivate() {
    if (!disableEvent.empty())
        disableEvent.invoke();
}

void LevelWinInterstitial::restart() {
    start_sequence(show_ad_after_win());
}

void LevelWinInterstitial::set_buttons_interactable(bool isActive) {
    for (const Handle<UiButton>& button : btns) {
        if (UiButton* present = button.get())
            present->interactable = isActive;
    }
}

Sequence LevelWinInterstitial::show_ad_after_win() {
    set_buttons_interactable(false);
    co_await wait_real(waittime);
    // Neither initialisation nor the device rule is asked here: the controller's show call
    // deals with those, behind the loading screen all the same.
    Handle<AdsController> ads = AdsController::Instance(engine());
    if (ads && ads->IsInternetAvailable() &&
        engine().services().get<PrefsStore>().get_int(prefs_key::kIsAdsPlay) == 0) {
        set_loading_screen(ads, true);
        co_await wait_real(kAroundInterstitial);
        if (AdsController* controller = ads.get())
            controller->ShowInterstitial2();
        co_await wait_real(kAroundInterstitial);
        set_loading_screen(ads, false);
    }
    set_buttons_interactable(true);
    if (!nativeadsload.empty())
        nativeadsload.invoke();
}

}  // namespace lakerace
