// The interstitial and rewarded slots: requests again after a close or a show that finds no ad,
// the ads-removed flag, and the rewarded flows with their loading screen and reward action.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "ads/ads_fixture.h"

namespace lakerace {
namespace {

// The tests move two clocks apart: control_.advance lets the fake SDK deliver its events, while
// frame and the fixture's advance run the engine, where the controller's hooks are called.
class FullScreenAdTest : public testing::AdsFixture {
  protected:
    size_t logged(const char* line) { return log_.sink().count(line); }
    // Asks the SDK's screen rather than the controller, so it is false both when nothing is up and
    // when an interstitial is.
    bool rewarded_up() {
        auto up = sdk_->screen().full_screen;
        return up && up->format == AdFormat::kRewarded;
    }
};

// Closing takes two steps: the SDK reports it, then the next engine frame logs it, calls the hook
// and sends the new request.
TEST_F(FullScreenAdTest, AClosedInterstitialIsRequestedAgainInTheNextFrame) {
    AdsController& ads = bring_up();
    int closed_hooks = 0;
    ads.OnAdClosedEvent.add([&] { ++closed_hooks; });
    ads.ShowInterstitial1();
    control_.advance(0.0);
    ASSERT_TRUE(full_screen_up());
    // An ad on show no longer counts as loaded, so the later is_loaded check can pass only through
    // a new request.
    ASSERT_FALSE(ads.interstitial1->is_loaded());

    ASSERT_TRUE(sdk_->close_full_screen_ad());
    control_.advance(0.0);
    // The SDK has delivered the close by now, but the hook must wait for the frame.
    EXPECT_EQ(closed_hooks, 0);
    frame();
    EXPECT_EQ(logged("Interstitial ad closed."), 1u);
    EXPECT_EQ(closed_hooks, 1);

    advance(0.6);
    EXPECT_TRUE(ads.interstitial1->is_loaded()) << "the slot holds a new, loaded interstitial";
    EXPECT_EQ(logged("Interstitial ad loaded."), 3u);  // both slots at start-up, then this one
}

// A failed load is not retried on its own. The next show call finds no ad, logs that and sends the
// request, and the ad it brings waits for another show call.
TEST_F(FullScreenAdTest, AFailedInterstitialWaitsForTheNextShowToBeRequestedAgain) {
    control_.fail_next_load(kInterstitial2Unit, {AdErrorCode::kNoFill, "No fill."});
    AdsController& ads = bring_up();
    int failures = 0;
    ads.OnAdFailedToLoadEvent.add([&] { ++failures; });
    EXPECT_EQ(logged("Interstitial ad failed to load with error: No fill."), 1u);
    // Long enough for a retry to have loaded, had one been sent.
    advance(5.0);
    EXPECT_FALSE(ads.interstitial2->is_loaded());

    ads.ShowInterstitial2();
    EXPECT_EQ(logged("Interstitial ad is not ready yet."), 1u);
    EXPECT_FALSE(full_screen_up()) << "that call does not show an ad";
    advance(1.0);
    EXPECT_TRUE(ads.interstitial2->is_loaded());
    EXPECT_FALSE(full_screen_up()) << "nor is it shown later by itself";
    // The hook was added after the failure at start-up, so this covers only the later request,
    // which succeeds.
    EXPECT_EQ(failures, 0);
}

TEST_F(FullScreenAdTest, AShowWhileLoadingAbandonsThatLoad) {
    // Start-up ends with the loads still pending at this latency.
    ASSERT_TRUE(control_.set_load_latency(5.0).ok());
    AdsController& ads = bring_up();
    ASSERT_FALSE(ads.interstitial1->is_loaded());
    // Holds the first ad after the slot has moved on to another, so its state can still be asked
    // for.
    std::shared_ptr<InterstitialAd> loading = ads.interstitial1;

    ads.ShowInterstitial1();
    // Six seconds pass the 5-second latency, so the abandoned load would have finished by now as
    // well.
    advance(6.0);
    EXPECT_FALSE(loading->is_loaded()) << "the old interstitial was destroyed";
    EXPECT_TRUE(ads.interstitial1->is_loaded());
}

TEST_F(FullScreenAdTest, RemovedAdsStopInterstitialsButNotTheRewardedAd) {
    AdsController& ads = bring_up();
    // Set after start-up, when the ads are already loaded, so it is the flag and not an empty slot
    // that holds the interstitials back.
    prefs_->set_int(prefs_key::kIsAdsPlay, 1);
    ads.ShowInterstitial1();
    ads.ShowInterstitial2();
    control_.advance(0.0);
    EXPECT_FALSE(full_screen_up());
    EXPECT_EQ(logged("Interstitial ad is not ready yet."), 0u);

    ads.show_rewarded_video();
    control_.advance(0.0);
    EXPECT_TRUE(rewarded_up());
}

TEST_F(FullScreenAdTest, RewardedEventsAreLoggedAndHookedInArrivalOrder) {
    AdsController& ads = bring_up();
    const auto main_thread = std::this_thread::get_id();
    std::vector<std::string> calls;
    bool on_main = true;
    bool logged_first = true;
    // Each hook runs on the main thread, after its event's line is in the log.
    auto record = [&](const char* what, const char* line) {
        return [&, what, line] {
            on_main = on_main && std::this_thread::get_id() == main_thread;
            logged_first = logged_first && logged(line) == 1;
            calls.push_back(what);
        };
    };
    ads.OnAdOpeningEvent.add(record("opening", "Reward ad opening."));
    ads.OnUserEarnedRewardEvent.add(record("reward", "User earned Reward ad reward: 10"));
    ads.OnAdClosedEvent.add(record("closed", "Reward ad closed."));
    ads.OnAdFailedToShowEvent.add(
        record("failed to show", "Reward ad failed to show with error: odd"));

    ads.show_rewarded_video();
    control_.advance(0.0);
    // Injects a failure while the ad is up, to place a fourth kind of event between the opening
    // and the reward.
    ASSERT_TRUE(
        control_.fire(ads.rewardedAd, AdEvent::failed_to_show({AdErrorCode::kNotReady, "odd"}))
            .ok());
    // Gives the SDK enough time to grant the reward before the ad is closed.
    control_.advance(5.0);
    ASSERT_TRUE(sdk_->close_full_screen_ad());
    control_.advance(0.0);
    // Four events are waiting at this point, and none may reach a hook before the frame.
    EXPECT_TRUE(calls.empty());

    frame();
    EXPECT_THAT(calls, ::testing::ElementsAre("opening", "failed to show", "reward", "closed"));
    EXPECT_TRUE(on_main);
    EXPECT_TRUE(logged_first);
    EXPECT_EQ(logged("Rewarded ad received a paid event. (currency: USD, value: 1500"), 1u);

    advance(0.6);
    EXPECT_TRUE(ads.isRewaredVideo()) << "requested again after the close";
}

// The flow waits 3 seconds, shows the ad, then hides its loading screen, and runs the caller's
// action when the reward is reported.
TEST_F(FullScreenAdTest, TheRewardedFlowShowsTheAdBehindTheLoadingScreen) {
    AdsController& ads = bring_up();
    int stale_rewards = 0;
    ads.OnUserEarnedRewardEvent.add([&] { ++stale_rewards; });
    int rewards = 0;
    EventHook action;
    action.add([&] { ++rewards; });
    engine_.time().set_time_scale(0.0);  // waits count real time

    ads.WatchVideoFunc(action);
    EXPECT_TRUE(loading_screen().active_self());
    EXPECT_EQ(loading_label(), "Rewarded Video Loading Please Wait 3 Sec...");
    // The samples at 2.9 and 3.1 seconds bracket the 3-second wait.
    advance(2.9);
    EXPECT_FALSE(rewarded_up());
    advance(0.2);
    control_.advance(0.0);
    EXPECT_TRUE(rewarded_up());
    // The loading screen outlasts the start of the ad and is gone within the next second, with its
    // label back to the general text.
    EXPECT_TRUE(loading_screen().active_self());
    advance(1.0);
    EXPECT_FALSE(loading_screen().active_self());
    EXPECT_EQ(loading_label(), "Advertisment Loading ......");
    EXPECT_EQ(rewards, 0) << "the reward waits for the SDK's report";

    advance(4.0);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(stale_rewards, 0) << "the flow's action replaced the hook";
}

TEST_F(FullScreenAdTest, TheRewardedFlowDoesNothingWithoutALoadedAd) {
    control_.fail_next_load(kRewardedUnit);
    AdsController& ads = bring_up();
    // Drops the lines of start-up and of the failed load, so that what is left could come only
    // from the flow.
    log_.sink().clear();
    ads.WatchVideoFunc(EventHook());
    advance(5.0);
    EXPECT_FALSE(loading_screen().active_self());
    EXPECT_TRUE(log_.sink().lines().empty()) << "nothing is logged or requested";
}

TEST_F(FullScreenAdTest, WatchVideoByNetworkNameShowsOnlyForTheSdksNetwork) {
    AdsController& ads = bring_up();
    ads.ShowWatchVideoAD(kOtherNetwork);
    ads.ShowWatchVideoAD("Unknown");
    // Longer than the 3-second wait, so a show that was merely delayed would be seen.
    advance(4.0);
    EXPECT_FALSE(full_screen_up());

    ads.ShowWatchVideoAD(kAdsNetwork);
    advance(2.9);
    EXPECT_FALSE(full_screen_up());
    advance(0.2);
    control_.advance(0.0);
    EXPECT_TRUE(rewarded_up());
    EXPECT_FALSE(loading_screen().active_self());
}

// Readiness is judged when the wait ends: at 3.1 seconds the missing ad is logged and requested.
// The ad that loads afterwards is not shown.
TEST_F(FullScreenAdTest, WatchVideoByNetworkNameRequestsWhenNotReady) {
    control_.fail_next_load(kRewardedUnit);
    AdsController& ads = bring_up();
    ads.ShowWatchVideoAD(kAdsNetwork);
    advance(3.1);
    EXPECT_EQ(logged("Rewarded ad is not ready yet."), 1u);
    advance(1.0);
    EXPECT_TRUE(ads.isRewaredVideo());
    EXPECT_FALSE(full_screen_up());
}

TEST_F(FullScreenAdTest, ReadinessQueriesDifferOnlyInAskingForAnAd) {
    // Being offline during start-up leaves the rewarded slot empty, and the network returns before
    // the queries are made.
    device_->set_reachability(NetworkReachability::kNotReachable);
    AdsController& ads = bring_up();
    device_->set_reachability(NetworkReachability::kViaLocalAreaNetwork);
    ASSERT_FALSE(ads.rewardedAd);

    // This spelling only reports, so a second later the slot is still empty.
    EXPECT_FALSE(ads.isRewaredVideo());
    advance(1.0);
    EXPECT_FALSE(ads.rewardedAd);

    // The capitalised one also reports false at first, but logs the miss and sends a request,
    // which is why the same call is true a second later.
    EXPECT_FALSE(ads.IsRewaredVideo());
    EXPECT_EQ(logged("Rewarded ad is not ready yet."), 1u);
    advance(1.0);
    EXPECT_TRUE(ads.IsRewaredVideo());
}

}  // namespace
}  // namespace lakerace
