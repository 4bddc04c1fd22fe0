/*
 * Runs the simulated ads SDK against calls from the test thread, mostly with handlers firing on
 * the SDK's own thread at the same time. The tests hold destroy() to being a barrier: it waits for
 * a running handler, and none starts after it. Handlers hand work to the main thread by posting to
 * the executor, and it runs when the test calls run_posted(). The last tests cover ads that
 * outlive their SDK and an SDK without a thread, which delivers inside pump().
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "ads_sdk_fixture.h"

namespace lakerace {
namespace {

// On the steady clock with no latency, the SDK's thread delivers while the test thread keeps
// calling in: the interleavings ThreadSanitizer checks.
AdsSdkSettings live_settings() {
    AdsSdkSettings settings;
    settings.initialization_latency = 0.0;
    settings.load_latency = 0.0;
    settings.fill_rate = 1.0;
    return settings;
}

TEST(AdsSdkThreadingTest, NoHandlerRunsOnceDestroyHasReturned) {
    // The SDK is given this executor by reference, so it is declared first and destroyed last.
    MainThreadExecutor executor;
    SimulatedAdsSdk sdk(executor, live_settings());
    AdsSdkTestControl control(sdk);
    for (int i = 0; i < 300; ++i) {
        // Each round has its own counter, owned jointly by the handlers, so a late handler would
        // still write to live memory and be counted.
        auto delivered = std::make_shared<std::atomic<int>>(0);
        auto ad = sdk.create_interstitial_ad(std::string(kTestInterstitialAdUnit));
        ad->on_loaded([delivered] { delivered->fetch_add(1); });
        ad->on_failed_to_show([delivered](const AdError&) { delivered->fetch_add(1); });
        ad->load(AdRequestBuilder().build());
        ad->show();  // races the load: either shows or fails to show
        ad->destroy();
        // Taken after destroy() has returned, so a higher count later can only come from a handler
        // that ran too late.
        const int at_destroy = delivered->load();
        // Lets whatever is already due run now, so a late handler shows up in this round's check.
        control.advance(0.0);
        ASSERT_EQ(delivered->load(), at_destroy) << "round " << i;
        // If show() won the race, the ad may have reached the screen; closing it gives the next
        // round a clear one.
        sdk.close_full_screen_ad();
    }
}

TEST(AdsSdkThreadingTest, DestroyWaitsForAHandlerUnderWay) {
    MainThreadExecutor executor;
    SimulatedAdsSdk sdk(executor, live_settings());
    AdsSdkTestControl control(sdk);
    auto ad = sdk.create_interstitial_ad(std::string(kTestInterstitialAdUnit));
    std::atomic<bool> entered{false};
    std::atomic<bool> destroying{false};
    std::atomic<bool> finished{false};
    // The flags fix the order: the handler reports that it is in, then spins until the test is
    // about to call destroy().
    ad->on_opening([&] {
        entered = true;
        while (!destroying)
            std::this_thread::yield();
        // Linger, so a destroy() that did not wait would return before this handler ends.
        for (int i = 0; i < 10000; ++i)
            std::this_thread::yield();
        finished = true;
    });
    // Has to return while the handler is still running, since the flag that lets the handler
    // finish is set further down.
    ASSERT_TRUE(control.fire(ad, AdEvent::opening()).ok());
    while (!entered)
        std::this_thread::yield();
    // Set before destroy(), not after: the handler spins on this flag, and a destroy() that waits
    // for the handler would otherwise hang.
    destroying = true;
    ad->destroy();
    EXPECT_TRUE(finished);
}

TEST(AdsSdkThreadingTest, WorkPostedFromEveryEventReachesTheMainThreadWhileCallsGoOn) {
    MainThreadExecutor executor;
    SimulatedAdsSdk sdk(executor, live_settings());
    AdsSdkTestControl control(sdk);
    std::atomic<int> posted{0};
    int ran = 0;  // main thread only
    // Counts on whichever thread the event arrives, hence the atomic, while the posted step
    // touches the plain ran.
    const auto post_one = [&] {
        posted.fetch_add(1);
        sdk.main_thread_executor().post([&ran] { ++ran; });
    };

    auto banner =
        sdk.create_banner_view(std::string(kTestBannerAdUnit), kBannerSize, AdAnchor::kBottom);
    banner->on_loaded(post_one);
    banner->on_paid([&](const AdValue&) { post_one(); });
    auto interstitial = sdk.create_interstitial_ad(std::string(kTestInterstitialAdUnit));
    interstitial->on_loaded(post_one);
    interstitial->on_opening(post_one);
    interstitial->on_closed(post_one);
    interstitial->on_failed_to_show([&](const AdError&) { post_one(); });

    for (int i = 0; i < 400; ++i) {
        banner->load(AdRequestBuilder().build());
        banner->show();
        // Walks through the anchor values 0 to 6 again and again, so i = 8 gives 1.
        banner->set_position(static_cast<AdAnchor>(i % 7));
        interstitial->load(AdRequestBuilder().build());
        if (interstitial->is_loaded())
            interstitial->show();
        sdk.close_full_screen_ad();
        (void)sdk.screen();
        if (i % 3 == 0)
            banner->hide();
        executor.run_posted();
    }
    // The order matters: the SDK first delivers its last events, which post more steps, and then
    // those steps are run. The other way round would leave some posted but not run.
    control.advance(0.0);
    executor.run_posted();
    // Without this, 0 == 0 would pass the next check even if no event had arrived.
    EXPECT_GT(posted.load(), 0);
    EXPECT_EQ(ran, posted.load()) << "every posted step ran, on this thread";
}

class SdkLifetimeTest : public testing::AdsSdkFixture {};

TEST_F(SdkLifetimeTest, AdsOutlivingTheSdkDoNothingAndNothingArrivesAfterIt) {
    auto banner =
        sdk().create_banner_view(std::string(kTestBannerAdUnit), kBannerSize, AdAnchor::kTop);
    auto rewarded = sdk().create_rewarded_ad(std::string(kTestRewardedAdUnit));
    recorder_.watch(*banner);
    recorder_.watch(*rewarded);
    banner->load(request());
    rewarded->load(request());
    control().advance(0.25);  // both loads under way

    // Replaces the SDK while the test still holds both ads, each with a load that has not
    // finished.
    restart(test_settings());
    // Long past the time the old loads needed, so one carried over to the new SDK would have been
    // recorded.
    control().advance(10.0);
    EXPECT_TRUE(recorder_.events().empty());
    rewarded->load(request());
    rewarded->show();
    banner->show();
    EXPECT_FALSE(rewarded->is_loaded());
    EXPECT_EQ(banner->height_in_pixels(), 0.0f);
    EXPECT_TRUE(sdk().screen().banners.empty()) << "the new SDK knows nothing of the old ads";
    EXPECT_EQ(banner->ad_unit_id(), kTestBannerAdUnit);
}

// A web page without shared memory: the frame loop pumps the SDK, and every event arrives on it.
TEST_F(SdkLifetimeTest, WithoutAThreadOfItsOwnEventsArriveOnlyWhenPumpedOnThePumpingThread) {
    AdsSdkSettings settings = live_settings();
    settings.own_thread = false;
    restart(settings);
    sdk().initialize([this](const InitializationStatus&) { recorder_.add("initialized"); });
    auto ad = sdk().create_interstitial_ad(std::string(kTestInterstitialAdUnit));
    recorder_.watch(*ad);
    ad->load(request());
    // Real time passes here with the load already due at zero latency, so a hidden thread would
    // have had its chance to deliver.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(recorder_.events().empty()) << "nothing runs between pumps";

    // Delivers the load, without which the show() below would have no ad to put on screen.
    sdk().pump();
    ad->show();
    EXPECT_TRUE(sdk().close_full_screen_ad());
    sdk().pump();
    EXPECT_THAT(recorder_.events(), ::testing::ElementsAre("initialized", "loaded", "opening",
                                                           "paid: USD 1500", "closed"));
    EXPECT_FALSE(recorder_.all_arrived_off(test_thread_));
    ad.reset();
}

}  // namespace
}  // namespace lakerace
