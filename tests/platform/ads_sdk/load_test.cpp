/*
 * Checks how a load ends: when it reports, whether it fills, and what happens if it is replaced,
 * dropped or destroyed first. A test creates an ad, calls load() and steps the manual clock by the
 * load latency, then reads is_loaded() or the recorder. The outcome comes from a forced result
 * queued for the unit if there is one; otherwise test units fill and other units follow the fill
 * rate, drawn from the seed. Settings such as the seed and fill rate are changed by restarting the
 * SDK.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads_sdk_fixture.h"

namespace lakerace {
namespace {

using ::testing::ElementsAre;

class LoadTest : public testing::AdsSdkFixture {
  protected:
    // Whether each of `count` loads of `ad_unit` fills, on an SDK with `seed` and `fill_rate`.
    std::vector<bool> fills(std::uint64_t seed, double fill_rate, int count,
                            const std::string& ad_unit = "ca-app-pub-1111111111111111/2222222222") {
        // Restarting on each call puts the seed's sequence back at its start, so two calls with
        // the same arguments can be compared.
        AdsSdkSettings settings = test_settings();
        settings.seed = seed;
        settings.fill_rate = fill_rate;
        restart(settings);
        std::vector<bool> filled;
        for (int i = 0; i < count; ++i) {
            auto ad = sdk().create_interstitial_ad(ad_unit);
            ad->load(request());
            // Finishes this load before the next begins, so entry i of the result belongs to load
            // i.
            control().advance(settings.load_latency);
            filled.push_back(ad->is_loaded());
        }
        return filled;
    }
};

TEST_F(LoadTest, LoadedArrivesOnTheSdkThreadAfterTheLatencyAndNotBefore) {
    auto ad = sdk().create_interstitial_ad(std::string(kTestInterstitialAdUnit));
    recorder_.watch(*ad);
    ad->load(request());
    // Half of the 0.5 s latency; the second half follows below, so the test sees both sides of the
    // moment.
    control().advance(0.25);
    EXPECT_TRUE(recorder_.events().empty());
    EXPECT_FALSE(ad->is_loaded());

    control().advance(0.25);
    EXPECT_THAT(recorder_.events(), ElementsAre("loaded"));
    EXPECT_TRUE(ad->is_loaded());
    EXPECT_TRUE(recorder_.all_arrived_off(test_thread_));
}

struct FillCase {
    const char* name;
    // Owns its text, as the cases build it from the unit constants as temporaries.
    std::string ad_unit;
    bool fills;
    std::string error;  // the failed-to-load text when it does not fill
};

class FillTest : public LoadTest, public ::testing::WithParamInterface<FillCase> {};

// With a fill rate of 0 only the network's test units fill.
TEST_P(FillTest, TestUnitsAlwaysFillOthersFollowTheFillRate) {
    AdsSdkSettings settings = test_settings();
    settings.fill_rate = 0.0;
    restart(settings);
    const FillCase& c = GetParam();
    // A rewarded ad is used for every unit, the banner and interstitial ones included, so these
    // cases show that filling depends on the unit and not on the ad's format.
    auto ad = sdk().create_rewarded_ad(c.ad_unit);
    recorder_.watch(*ad);
    ad->load(request());
    control().advance(settings.load_latency);

    EXPECT_EQ(ad->is_loaded(), c.fills);
    if (c.fills)
        EXPECT_THAT(recorder_.events(), ElementsAre("loaded"));
    else
        EXPECT_THAT(recorder_.events(), ElementsAre("failed to load: " + c.error));
}

INSTANTIATE_TEST_SUITE_P(
    AdUnits, FillTest,
    ::testing::Values(
        FillCase{"TestBanner", std::string(kTestBannerAdUnit), true, ""},
        FillCase{"TestInterstitial", std::string(kTestInterstitialAdUnit), true, ""},
        FillCase{"TestRewarded", std::string(kTestRewardedAdUnit), true, ""},
        FillCase{"LiveUnit", "ca-app-pub-1111111111111111/2222222222", false, "No fill."},
        FillCase{"TestPublisherOtherUnit", "ca-app-pub-3940256099942544/0000000000", false,
                 "No fill."},
        FillCase{"EmptyUnit", "", false, "Invalid request: the ad unit identifier is empty."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadTest, TheFillRateHoldsAndASeedReplaysTheSameFills) {
    const std::vector<bool> first = fills(42, 0.5, 200);
    EXPECT_EQ(fills(42, 0.5, 200), first);
    // A different seed must give a different series, or the equality above would also hold for an
    // SDK that ignores its seed.
    EXPECT_NE(fills(43, 0.5, 200), first);
    const auto filled = std::count(first.begin(), first.end(), true);
    // About 100 of 200 are expected, with a standard deviation near 7, so these bounds lie more
    // than four deviations out. The seed is fixed, so the count does not vary between runs.
    EXPECT_GT(filled, 70);
    EXPECT_LT(filled, 130);

    // At a rate of 1.0 no draw may fail, even for a unit that is not a test unit.
    const std::vector<bool> all = fills(42, 1.0, 50);
    EXPECT_EQ(std::count(all.begin(), all.end(), true), 50);
}

TEST_F(LoadTest, ForcedOutcomesTakeTheNextLoadsOfTheirUnitInOrder) {
    const std::string unit(kTestBannerAdUnit);
    // Two outcomes are queued for one unit: the first carries its own error, the second falls back
    // to "No fill.". They belong to the unit, so three separate views share the queue. The third
    // load finds it empty and fills as usual for a test unit.
    control().fail_next_load(unit, AdError{AdErrorCode::kNoFill, "Scripted outage."});
    control().fail_next_load(unit);
    auto first = sdk().create_banner_view(unit, kBannerSize, AdAnchor::kTop);
    auto second = sdk().create_banner_view(unit, kMediumRectangleSize, AdAnchor::kBottom);
    auto third = sdk().create_banner_view(unit, kBannerSize, AdAnchor::kTop);
    recorder_.watch(*first, "1 ");
    recorder_.watch(*second, "2 ");
    recorder_.watch(*third, "3 ");
    first->load(request());
    second->load(request());
    third->load(request());
    control().advance(0.5);
    EXPECT_THAT(recorder_.events(), ElementsAre("1 failed to load: Scripted outage.",
                                                "2 failed to load: No fill.", "3 loaded"));
}

TEST_F(LoadTest, AForcedFillBeatsAFillRateOfZeroOnlyForItsUnit) {
    AdsSdkSettings settings = test_settings();
    settings.fill_rate = 0.0;
    restart(settings);
    control().fill_next_load("slot-a");
    auto a = sdk().create_interstitial_ad("slot-a");
    auto b = sdk().create_interstitial_ad("slot-b");
    auto a_again = sdk().create_interstitial_ad("slot-a");
    // The one forced fill goes to the first load of "slot-a". "slot-b" does not use it, and the
    // second "slot-a" load finds it spent, so both meet the fill rate of 0.
    a->load(request());
    b->load(request());
    a_again->load(request());
    control().advance(0.5);
    EXPECT_TRUE(a->is_loaded());
    EXPECT_FALSE(b->is_loaded());
    EXPECT_FALSE(a_again->is_loaded());
}

TEST_F(LoadTest, TheLoadLatencyCanBeChanged) {
    // Set before load(), so the load waits 3.0 s instead of the 0.5 s from test_settings().
    ASSERT_TRUE(control().set_load_latency(3.0).ok());
    auto ad = sdk().create_interstitial_ad(std::string(kTestInterstitialAdUnit));
    ad->load(request());
    control().advance(2.5);
    EXPECT_FALSE(ad->is_loaded());
    control().advance(0.5);
    EXPECT_TRUE(ad->is_loaded());
}

TEST_F(LoadTest, ANewerLoadSupersedesOneUnderWay) {
    auto ad = sdk().create_interstitial_ad(std::string(kTestInterstitialAdUnit));
    recorder_.watch(*ad);
    ad->load(request());
    control().advance(0.25);
    // The first load was due at 0.5, and this one, started at 0.25, is due at 0.75. The next two
    // advances stop at those times: silence at the first, a single "loaded" at the second.
    ad->load(request());
    control().advance(0.25);
    EXPECT_TRUE(recorder_.events().empty()) << "the first load no longer reports";
    control().advance(0.25);
    EXPECT_THAT(recorder_.events(), ElementsAre("loaded"));
}

TEST_F(LoadTest, ADroppedAdStillReportsButADestroyedOneNeverDoes) {
    auto destroyed = sdk().create_interstitial_ad(std::string(kTestInterstitialAdUnit));
    recorder_.watch(*destroyed, "destroyed ");
    destroyed->load(request());
    {
        // The test's only pointer to this ad goes away at the end of the block while the load is
        // still under way, and the event must arrive all the same.
        auto dropped = sdk().create_rewarded_ad(std::string(kTestRewardedAdUnit));
        recorder_.watch(*dropped, "dropped ");
        dropped->load(request());
    }
    // Cancels the pending load, in contrast to letting go of the pointer: no event follows and the
    // ad does not become loaded.
    destroyed->destroy();
    control().advance(0.5);
    EXPECT_THAT(recorder_.events(), ElementsAre("dropped loaded"));
    EXPECT_FALSE(destroyed->is_loaded());
}

}  // namespace
}  // namespace lakerace
