/*
 * Drives the simulated ads SDK through its test control. Events fired by hand must reach an ad's
 * handlers on the SDK's own thread, and firings or settings that make no sense must be refused
 * with a message that says why. The fixture supplies the SDK, the control and the recorder; what
 * has been fired or loaded is checked only after control().advance() has let the SDK's thread
 * deliver it. The settings tests at the end do without the fixture, because validate() works on a
 * plain AdsSdkSettings value.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "ads_sdk_fixture.h"

namespace lakerace {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class TestControlTest : public testing::AdsSdkFixture {};

// An ad of some other SDK, which the simulated one knows nothing of.
struct ForeignAd : AdObject {
    // Apart from this one, the overrides have empty bodies: the object matters only for its type,
    // which fire() has to recognise as not its own.
    const std::string& ad_unit_id() const override { return unit; }
    void load(const AdRequest&) override {}
    void show() override {}
    void on_loaded(std::function<void()>) override {}
    void on_failed_to_load(std::function<void(const AdError&)>) override {}
    void on_opening(std::function<void()>) override {}
    void on_closed(std::function<void()>) override {}
    void on_paid(std::function<void(const AdValue&)>) override {}
    std::string unit = "foreign";
};

TEST_F(TestControlTest, FiredEventsArriveOnTheSdkThreadWithTheirArguments) {
    auto ad = sdk().create_rewarded_ad("ca-app-pub-1111111111111111/2222222222");
    recorder_.watch(*ad);
    // Nothing is loaded or shown here, and "loaded" is followed by "failed to load", so the order
    // expected below can only come from the order of firing.
    for (AdEvent event :
         {AdEvent::loaded(), AdEvent::failed_to_load({AdErrorCode::kNoFill, "Network down."}),
          AdEvent::opening(), AdEvent::failed_to_show({AdErrorCode::kNotReady, "Not yet."}),
          AdEvent::paid({"EUR", 9'000'000'000LL}), AdEvent::user_earned_reward({0.25}),
          AdEvent::closed()}) {
        ASSERT_TRUE(control().fire(ad, event).ok());
    }
    // Moves the clock by nothing but lets the queued events through; without it the recorder could
    // be read before the handlers had run.
    control().advance(0.0);
    // The paid amount, 9,000,000,000, is above 2^32 (4,294,967,296), so an amount cut to 32 bits
    // on its way would print as another number.
    EXPECT_THAT(recorder_.events(),
                ElementsAre("loaded", "failed to load: Network down.", "opening",
                            "failed to show: Not yet.", "paid: EUR 9000000000",
                            "earned reward: 0.25", "closed"));
    EXPECT_TRUE(recorder_.all_arrived_off(test_thread_));
}

TEST_F(TestControlTest, AFiredEventLeavesTheAdsStateAlone) {
    auto ad = sdk().create_interstitial_ad(std::string(kTestInterstitialAdUnit));
    // The handlers are told of a load that did not happen. is_loaded() stays false, and the show()
    // below therefore puts nothing on the screen.
    ASSERT_TRUE(control().fire(ad, AdEvent::loaded()).ok());
    control().advance(0.0);
    EXPECT_FALSE(ad->is_loaded());
    ad->show();
    EXPECT_FALSE(sdk().screen().full_screen);
}

TEST_F(TestControlTest, FiringRefusesWhatTheAdCannotReceive) {
    auto banner =
        sdk().create_banner_view(std::string(kTestBannerAdUnit), kBannerSize, AdAnchor::kTop);
    auto interstitial = sdk().create_interstitial_ad(std::string(kTestInterstitialAdUnit));
    // The shared pointer is still held after destroy(), so fire() gets a real object in a
    // destroyed state, a different refusal from that for a null pointer.
    auto destroyed = sdk().create_interstitial_ad("unit-9");
    destroyed->destroy();

    const Status on_banner = control().fire(banner, AdEvent::failed_to_show(AdError::not_ready()));
    EXPECT_FALSE(on_banner.ok());
    EXPECT_EQ(on_banner.message(), "ads SDK: a banner view has no \"failed to show\" event");

    const Status reward = control().fire(interstitial, AdEvent::user_earned_reward({1.0}));
    EXPECT_EQ(reward.message(), "ads SDK: an interstitial ad has no \"user earned reward\" event");

    EXPECT_THAT(control().fire(destroyed, AdEvent::closed()).message(),
                HasSubstr("the ad of unit \"unit-9\" was destroyed"));
    EXPECT_THAT(control().fire(nullptr, AdEvent::closed()).message(), HasSubstr("no ad object"));
    // ForeignAd derives from AdObject, so this compiles; the refusal has to come from a check at
    // run time.
    EXPECT_THAT(control().fire(std::make_shared<ForeignAd>(), AdEvent::closed()).message(),
                HasSubstr("not the simulated SDK's"));
}

TEST_F(TestControlTest, SettersRefuseValuesOutOfRangeAndKeepTheOldOnes) {
    // NaN compares false with every number, so a range check written only as "value < 0" would let
    // it pass. That is why it is tried beside the plain out-of-range values.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THAT(control().set_load_latency(-1.0).message(), HasSubstr("load_latency must be"));
    EXPECT_FALSE(control().set_load_latency(nan).ok());
    EXPECT_THAT(control().set_initialization_latency(-0.5).message(),
                HasSubstr("initialization_latency must be"));
    EXPECT_THAT(control().set_fill_rate(1.5).message(), HasSubstr("fill_rate must be"));
    EXPECT_FALSE(control().set_fill_rate(nan).ok());

    // A refused setter must leave the earlier value in force. The load is due 0.5 s after the
    // request, so advancing by exactly 0.5 is just enough for it to arrive.
    auto ad = sdk().create_interstitial_ad(std::string(kTestInterstitialAdUnit));
    ad->load(request());
    control().advance(0.5);
    EXPECT_TRUE(ad->is_loaded()) << "the 0.5 s load latency still holds";
}

struct SettingsCase {
    const char* name;
    // Changes one value of otherwise default settings, so that the expected message can only be
    // about that value. The lambdas in the table capture nothing, which is what lets them convert
    // to a plain function pointer.
    void (*spoil)(AdsSdkSettings&);
    const char* message;  // empty: valid
};

class SettingsTest : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(SettingsTest, ValidationNamesTheValueOutOfRange) {
    AdsSdkSettings settings;
    GetParam().spoil(settings);
    const Status status = settings.validate();
    EXPECT_EQ(status.message(), GetParam().message);
    // Ties ok() to the message: both sides are true for "Defaults" and false for every case that
    // expects a text.
    EXPECT_EQ(status.ok(), std::string(GetParam().message).empty());
}

// The last argument turns a case's name into the end of the test's name, such as
// ".../ZeroDensity". Googletest accepts only letters, digits and underscores there, and the names
// must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(
    Values, SettingsTest,
    ::testing::Values(
        SettingsCase{"Defaults", [](AdsSdkSettings&) {}, ""},
        SettingsCase{"ZeroDensity", [](AdsSdkSettings& s) { s.density = 0.0; },
                     "ads SDK settings: density must be above 0 (got 0)"},
        SettingsCase{"NegativeLoadLatency", [](AdsSdkSettings& s) { s.load_latency = -2.0; },
                     "ads SDK settings: load_latency must be a number of seconds, 0 or more "
                     "(got -2)"},
        SettingsCase{"InfiniteRewardTime", [](AdsSdkSettings& s) { s.reward_after = INFINITY; },
                     "ads SDK settings: reward_after must be a number of seconds, 0 or more "
                     "(got inf)"},
        SettingsCase{"NegativeAutoClose", [](AdsSdkSettings& s) { s.auto_close_after = -1.0; },
                     "ads SDK settings: auto_close_after must be a number of seconds, 0 or more "
                     "(got -1)"},
        SettingsCase{"FillRateAboveOne", [](AdsSdkSettings& s) { s.fill_rate = 1.01; },
                     "ads SDK settings: fill_rate must be from 0 to 1 (got 1.01)"},
        SettingsCase{"NoCurrency", [](AdsSdkSettings& s) { s.paid_currency_code.clear(); },
                     "ads SDK settings: paid_currency_code must not be empty"},
        SettingsCase{"NegativePaidValue", [](AdsSdkSettings& s) { s.paid_value = -5; },
                     "ads SDK settings: paid_value must be 0 or more (got -5)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdsSdkSettingsTest, TheSdkRefusesInvalidSettingsWithTheSameMessage) {
    MainThreadExecutor executor;
    AdsSdkSettings settings;
    settings.fill_rate = -0.1;
    try {
        SimulatedAdsSdk sdk(executor, settings);
        FAIL() << "expected the SDK to refuse the settings";
    } catch (const std::invalid_argument& error) {
        // Compared with validate() and not with a literal, so the constructor and validate() are
        // held to one wording.
        EXPECT_EQ(std::string(error.what()), settings.validate().message());
    }
}

}  // namespace
}  // namespace lakerace
