// AdsController: the two interstitial slots, the rewarded slot, the loading screen and the two
// rewarded flows.
#include <fmt/format.h>

#include "ads/ads_controller.h"
#include "platform/ads_sdk/ads_sdk.h"
#include "platform/core/scene_object.h"
#include "platform/ui/text_label.h"

namespace lakerace {

namespace {

constexpr std::string_view kRewardedLoadingText = "Rewarded Video Loading Please Wait 3 Sec...";
constexpr std::string_view kAdLoadingText = "Advertisment Loading ......";
constexpr std::string_view kRewardedNotReady = "Rewarded ad is not ready yet.";
// The rewarded flows: the loading screen shows this long before the ad, and stays this long
// after it was asked for.
constexpr double kBeforeRewardedAd = 3.0;
constexpr double kAfterRewardedAd = 1.0;

}  // namespace

// Passing its own address ties slot, ad unit and refill together: when the ad in slot 1 closes,
// slot 1 is requested again.
void AdsController::RequestInterstitial1() {
    request_interstitial(interstitial1, Interstitial1ID, &AdsController::RequestInterstitial1);
}

void AdsController::RequestInterstitial2() {
    request_interstitial(interstitial2, Interstitial2ID, &AdsController::RequestInterstitial2);
}

void AdsController::request_interstitial(std::shared_ptr<InterstitialAd>& slot,
                                         const std::string& ad_unit_id,
                                         void (AdsController::*request_again)()) {
    // Tested before the slot is touched, so a refused request leaves the ad already held there
    // usable.
    if (!may_request())
        return;
    if (slot)
        slot->destroy();
    // `slot` refers to the controller's own member, so this assignment replaces the ad held there.
    // The handlers are attached before load() so that no report of the load can arrive without a
    // receiver.
    slot = sdk().create_interstitial_ad(ad_unit_id);
    subscribe_interstitial(*slot, request_again);
    slot->load(request());
}

void AdsController::subscribe_interstitial(InterstitialAd& ad,
                                           void (AdsController::*request_again)()) {
    // Each handler copies the relay. The handlers outlive this function and run on the SDK's
    // thread, so a reference to the local or a captured `this` would not do.
    MainThreadRelay<AdsController> to_main = relay();
    ad.on_loaded([to_main] {
        to_main.post(report("Interstitial ad loaded.", &AdsController::OnAdLoadedEvent));
    });
    ad.on_failed_to_load([to_main](const AdError& error) {
        to_main.post(report("Interstitial ad failed to load with error: " + error.message,
                            &AdsController::OnAdFailedToLoadEvent));
    });
    ad.on_opening([to_main] {
        to_main.post(report("Interstitial ad opening.", &AdsController::OnAdOpeningEvent));
    });
    ad.on_closed([to_main, request_again] {
        // Both actions share one posted step to fix their order: the closed hook runs while the
        // slot still holds the closed ad, then the refill destroys and replaces it.
        to_main.post([closed = report("Interstitial ad closed.", &AdsController::OnAdClosedEvent),
                      request_again](AdsController& c) {
            closed(c);
            (c.*request_again)();
        });
    });
    // Only logs, with no hook and without the error text; the rewarded ad's counterpart does both.
    ad.on_failed_to_show(
        [to_main](const AdError&) { to_main.post(report("Interstitial ad failed to show.")); });
    ad.on_paid([to_main](const AdValue& value) {
        to_main.post(report(paid_text("Interstitial ad received a paid event.", value)));
    });
}

void AdsController::RequestRewardBasedVideo() {
    if (!may_request())
        return;
    // The ad it replaces is let go, not destroyed: a load of it still under way reports.
    rewardedAd = sdk().create_rewarded_ad(RewardedVideoID);
    // Handlers go on before load(), as for the interstitials.
    subscribe_rewarded(*rewardedAd);
    rewardedAd->load(request());
}

void AdsController::subscribe_rewarded(RewardedAd& ad) {
    MainThreadRelay<AdsController> to_main = relay();
    ad.on_loaded(
        [to_main] { to_main.post(report("Reward ad loaded.", &AdsController::OnAdLoadedEvent)); });
    ad.on_failed_to_load([to_main](const AdError&) {
        to_main.post(report("Reward ad failed to load.", &AdsController::OnAdFailedToLoadEvent));
    });
    ad.on_opening([to_main] {
        to_main.post(report("Reward ad opening.", &AdsController::OnAdOpeningEvent));
    });
    ad.on_failed_to_show([to_main](const AdError& error) {
        to_main.post(report("Reward ad failed to show with error: " + error.message,
                            &AdsController::OnAdFailedToShowEvent));
    });
    ad.on_closed([to_main] {
        // An ad that has been shown is not shown again, so closing it asks for the next one, after
        // the closed hook has run.
        to_main.post([closed = report("Reward ad closed.", &AdsController::OnAdClosedEvent)](
                         AdsController& c) {
            closed(c);
            c.RequestRewardBasedVideo();
        });
    });
    ad.on_user_earned_reward([to_main](const Reward& reward) {
        // The amount goes only into the log. What the player gets is decided by the action in
        // OnUserEarnedRewardEvent at the moment this step runs.
        to_main.post(report(fmt::format("User earned Reward ad reward: {}", reward.amount),
                            &AdsController::OnUserEarnedRewardEvent));
    });
    ad.on_paid([to_main](const AdValue& value) {
        to_main.post(report(paid_text("Rewarded ad received a paid event.", value)));
    });
}

void AdsController::ShowInterstitial1() {
    show_interstitial(interstitial1, &AdsController::RequestInterstitial1);
}

void AdsController::ShowInterstitial2() {
    show_interstitial(interstitial2, &AdsController::RequestInterstitial2);
}

void AdsController::show_interstitial(const std::shared_ptr<InterstitialAd>& slot,
                                      void (AdsController::*request_again)()) {
    if (!may_show())
        return;
    // An ad that is not loaded is not shown later by itself: this call only asks for a new one,
    // and the caller has to ask again to show it.
    if (slot && slot->is_loaded()) {
        slot->show();
        return;
    }
    // The new request replaces whatever the slot holds, a load still under way included.
    PrintStatus("Interstitial ad is not ready yet.");
    // Posted, not called directly, so the slot is replaced in a separate main-thread step and not
    // while this function holds a reference to it.
    relay().post([request_again](AdsController& c) { (c.*request_again)(); });
}

void AdsController::show_rewarded_video() {
    // Rewarded ads are the player's choice, so removing ads does not stop them.
    if (!isAdsSdkInitialized || !DeviceInculdeExculde_Flag || !IsInternetAvailable())
        return;
    if (rewardedAd && rewardedAd->is_loaded()) {
        rewardedAd->show();
        return;
    }
    PrintStatus(std::string(kRewardedNotReady));
    relay().post([](AdsController& c) { c.RequestRewardBasedVideo(); });
}

bool AdsController::IsRewaredVideo() {
    if (!isAdsSdkInitialized || !IsInternetAvailable())
        return false;
    // An ad that is still loading answers false without a new request, so repeated queries do not
    // restart its load. show_rewarded_video differs: it replaces an ad that is not loaded.
    if (rewardedAd)
        return rewardedAd->is_loaded();
    PrintStatus(std::string(kRewardedNotReady));
    relay().post([](AdsController& c) { c.RequestRewardBasedVideo(); });
    return false;
}

bool AdsController::isRewaredVideo() const {
    return isAdsSdkInitialized && IsInternetAvailable() && rewardedAd && rewardedAd->is_loaded();
}

void AdsController::ActiveUnActiveLoadingScreen(bool isActive) {
    SceneObject* screen = _LoadingScreen.get();
    if (!screen)
        return;
    screen->set_active(isActive);
    // Only the first live child is looked at. Without a child, or without a TextLabel on it, the
    // screen still switches but no text changes.
    std::vector<SceneObject*> children = screen->live_children();
    if (children.empty())
        return;
    // Switching off also writes a text, so the label holds the general wording until this method
    // next switches the screen on.
    if (auto* label = children.front()->get_component<TextLabel>())
        label->text = isActive ? kRewardedLoadingText : kAdLoadingText;
}

void AdsController::WatchVideoFunc(const EventHook& uevent) {
    start_sequence(ShowRewardsVideo(uevent));
}

void AdsController::ShowWatchVideoAD(const std::string& ADNetwork) {
    start_sequence(WatchVideo(ADNetwork));
}

// Takes the hook by value: the coroutine keeps its own copy across the waits, while the reference
// given to WatchVideoFunc may be gone by then.
Sequence AdsController::ShowRewardsVideo(EventHook uevent) {
    // Checked before the screen goes up, so a player without a loaded ad sees no loading screen,
    // and `uevent` is dropped.
    if (!isRewaredVideo())
        co_return;
    ActiveUnActiveLoadingScreen(true);
    co_await wait_real(kBeforeRewardedAd);
    // The reward action runs when the SDK reports the reward, which may be after this flow.
    OnUserEarnedRewardEvent = std::move(uevent);
    // Comes after the hook is set, since the reward step reads the hook when it runs. Readiness is
    // tested again here because three seconds have passed. In real time the screen goes on at 0 s,
    // the ad is asked for at 3 s and the screen goes off at 4 s.
    show_rewarded_video();
    co_await wait_real(kAfterRewardedAd);
    ActiveUnActiveLoadingScreen(false);
}

Sequence AdsController::WatchVideo(std::string ADNetwork) {
    // The wait comes before the name is looked at, so every name costs 3 s. This flow sets no
    // reward action: an earned reward runs whatever OnUserEarnedRewardEvent holds, such as the
    // action of an earlier ShowRewardsVideo.
    co_await wait_real(kBeforeRewardedAd);
    // The second network has no rewarded ads of its own here.
    if (ADNetwork == other_network_name)
        co_return;
    // A name that matches neither network ends the flow with nothing shown.
    if (ADNetwork == ads_network_name)
        show_rewarded_video();
}

}  // namespace lakerace
