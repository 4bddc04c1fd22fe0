/*
 * Follows interstitial and rewarded ads from show() to their close, and checks which events arrive
 * and in what order. One full-screen ad can be up at a time, and a successful show uses up the
 * load. Showing starts timers that run from that moment: the reward after 5 s, and an automatic
 * close where a test sets one. The tests therefore step the manual clock to just before and just
 * past those times. The screen changes at once, while the recorder is read after an advance has
 * let the SDK's thread deliver.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "ads_sdk_fixture.h"

namespace lakerace {
namespace {

using ::testing::ElementsAre;

class FullScreenAdTest : public testing::AdsSdkFixture {
  protected:
    // Replaces the SDK and clears the recorder, so a test may call it twice and start from an
    // empty event list. Ads made before the call go inert, so load new ones afterwards.
    void restart_headless(double auto_close_after) {
        AdsSdkSettings settings = test_settings();
        settings.auto_close_after = auto_close_after;
        restart(settings);
    }
};

TEST_F(FullScreenAdTest, AnInterstitialCoversTheScreenUntilThePlayerClosesIt) {
    std::shared_ptr<InterstitialAd> ad = loaded_interstitial();
    ad->show();
    EXPECT_FALSE(ad->is_loaded()) << "an ad is shown once";
    const ScreenState screen = sdk().screen();
    ASSERT_TRUE(screen.full_screen);
    EXPECT_EQ(screen.full_screen->format, AdFormat::kInterstitial);
    EXPECT_EQ(screen.full_screen->ad_unit_id, kTestInterstitialAdUnit);
    // Ten minutes is far longer than the timers used here, so an unwanted automatic close would
    // show up.
    control().advance(600.0);
    EXPECT_THAT(recorder_.events(), ElementsAre("loaded", "opening", "paid: USD 1500"));
    EXPECT_TRUE(sdk().screen().full_screen) << "without the headless setting it stays up";

    // The return value tells whether an ad was there to close. The screen clears immediately, but
    // "closed" is recorded after the advance below.
    EXPECT_TRUE(sdk().close_full_screen_ad());
    EXPECT_FALSE(sdk().screen().full_screen);
    control().advance(0.0);
    EXPECT_THAT(recorder_.events(), ElementsAre("loaded", "opening", "paid: USD 1500", "closed"));
    EXPECT_TRUE(recorder_.all_arrived_off(test_thread_));
    EXPECT_FALSE(sdk().close_full_screen_ad()) << "nothing left to close";
}

TEST_F(FullScreenAdTest, ShowingFailsWithAReasonWhenTheAdCannotCoverTheScreen) {
    auto unloaded = sdk().create_interstitial_ad(std::string(kTestInterstitialAdUnit));
    recorder_.watch(*unloaded, "unloaded ");
    unloaded->load(request());
    // The refused show leaves the load running, which is why "unloaded loaded" turns up in the
    // next list.
    unloaded->show();  // still loading
    control().advance(0.0);
    EXPECT_THAT(recorder_.events(),
                ElementsAre("unloaded failed to show: " + AdError::not_ready().message));

    recorder_.clear();
    // Both loads were started at time 0 and fall due at 0.5 s. The unloaded ad asked first, so its
    // event comes first. The two plain "loaded" entries belong to `shown` and `second`, in that
    // order.
    std::shared_ptr<InterstitialAd> shown = loaded_interstitial();
    std::shared_ptr<RewardedAd> second = loaded_rewarded();
    shown->show();
    second->show();
    control().advance(0.0);
    EXPECT_THAT(recorder_.events(),
                ElementsAre("unloaded loaded", "loaded", "loaded", "opening", "paid: USD 1500",
                            "failed to show: " + AdError::already_showing().message));
    EXPECT_TRUE(second->is_loaded()) << "a refused show keeps the ad for later";
    EXPECT_EQ(sdk().screen().full_screen->format, AdFormat::kInterstitial);

    // Clears the screen first, so that the next refusal can come from the used-up ad and not from
    // another ad being up.
    sdk().close_full_screen_ad();
    control().advance(0.0);
    recorder_.clear();
    shown->show();  // already used
    control().advance(0.0);
    EXPECT_THAT(recorder_.events(), ElementsAre("failed to show: " + AdError::not_ready().message));
    EXPECT_FALSE(sdk().screen().full_screen);
}

TEST_F(FullScreenAdTest, ARewardedAdEarnsItsRewardAfterTheWatchTimeAndStaysUntilClosed) {
    std::shared_ptr<RewardedAd> ad = loaded_rewarded();
    ad->show();
    control().advance(4.9);
    EXPECT_THAT(recorder_.events(), ElementsAre("loaded", "opening", "paid: USD 1500"));
    EXPECT_FALSE(sdk().screen().full_screen->reward_earned);

    // Brings the time since the show to exactly 5 s, the reward_after of test_settings(). The ad
    // earns its reward but stays on screen.
    control().advance(0.1);
    EXPECT_THAT(recorder_.events(),
                ElementsAre("loaded", "opening", "paid: USD 1500", "earned reward: 2.5"));
    ASSERT_TRUE(sdk().screen().full_screen);
    EXPECT_TRUE(sdk().screen().full_screen->reward_earned);

    control().advance(60.0);
    EXPECT_EQ(recorder_.events().size(), 4u) << "the reward is earned once";
    sdk().close_full_screen_ad();
    control().advance(0.0);
    EXPECT_EQ(recorder_.events().back(), "closed");
}

TEST_F(FullScreenAdTest, ARewardedAdClosedEarlyEarnsNothing) {
    std::shared_ptr<RewardedAd> ad = loaded_rewarded();
    ad->show();
    control().advance(3.0);
    sdk().close_full_screen_ad();
    // Runs to 13 s after the show, well past the 5 s mark, to prove that the reward timer of a
    // closed ad does nothing.
    control().advance(10.0);
    EXPECT_THAT(recorder_.events(), ElementsAre("loaded", "opening", "paid: USD 1500", "closed"));
}

// On the clock, the first ad is shown at 0.5 and would earn at 5.5, but is closed at 3.5. The
// second is shown at 4.0 and earns at 9.0. The two last advances stop at 5.5 and 9.0, so a
// leftover timer would pay the second ad too early.
TEST_F(FullScreenAdTest, ALaterShowDoesNotInheritAnEarlierShowsRewardTimer) {
    std::shared_ptr<RewardedAd> first = loaded_rewarded();
    first->show();
    control().advance(3.0);
    sdk().close_full_screen_ad();
    std::shared_ptr<RewardedAd> second = loaded_rewarded();  // 0.5 s to load
    second->show();
    // Lets "opening", "paid" and the earlier "closed" arrive before the list is cleared; otherwise
    // they would land in the check that nothing was recorded.
    control().advance(0.0);
    recorder_.clear();
    control().advance(1.5);  // the first show's 5 s are up, the second's are not
    EXPECT_TRUE(recorder_.events().empty());
    control().advance(3.5);
    EXPECT_THAT(recorder_.events(), ElementsAre("earned reward: 2.5"));
}

TEST_F(FullScreenAdTest, HeadlessRunsCloseFullScreenAdsByThemselves) {
    restart_headless(8.0);
    std::shared_ptr<RewardedAd> rewarded = loaded_rewarded();
    rewarded->show();
    // The reward at 5 s comes before the close at 8 s, so this run records both.
    control().advance(7.9);
    EXPECT_TRUE(sdk().screen().full_screen);
    control().advance(0.1);
    EXPECT_FALSE(sdk().screen().full_screen);
    EXPECT_THAT(recorder_.events(),
                ElementsAre("loaded", "opening", "paid: USD 1500", "earned reward: 2.5", "closed"));

    restart_headless(2.0);  // closed before the watch time is up: no reward
    std::shared_ptr<RewardedAd> early = loaded_rewarded();
    early->show();
    control().advance(10.0);
    EXPECT_THAT(recorder_.events(), ElementsAre("loaded", "opening", "paid: USD 1500", "closed"));
}

TEST_F(FullScreenAdTest, APlayerCloseBeforeTheAutomaticOneIsTheOnlyClose) {
    restart_headless(8.0);
    std::shared_ptr<InterstitialAd> first = loaded_interstitial();
    first->show();
    control().advance(1.0);
    sdk().close_full_screen_ad();
    std::shared_ptr<InterstitialAd> second = loaded_interstitial();
    second->show();
    // The first ad went up at 0.5, so its close is due at 8.5. The second went up at 2.0 and is
    // due at 10.0. This step ends at 9.0, between the two, where a stale timer would have closed
    // the wrong ad.
    control().advance(7.0);  // the first show's automatic close falls due now
    EXPECT_TRUE(sdk().screen().full_screen) << "the second ad has 8 s of its own";
}

TEST_F(FullScreenAdTest, DestroyingTheAdOnScreenTakesItDownWithoutEvents) {
    std::shared_ptr<InterstitialAd> ad = loaded_interstitial();
    ad->show();
    // Delivers "opening" and "paid" first, so that whatever is recorded after clear() must come
    // from destroy().
    control().advance(0.0);
    recorder_.clear();
    ad->destroy();
    EXPECT_FALSE(sdk().screen().full_screen);
    EXPECT_FALSE(sdk().close_full_screen_ad());
    control().advance(60.0);
    EXPECT_TRUE(recorder_.events().empty());
}

}  // namespace
}  // namespace lakerace
