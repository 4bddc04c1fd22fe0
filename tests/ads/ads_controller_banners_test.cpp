// The banner slots: requests, events handed to the main thread, showing and hiding with the
// cross-promotion panels standing in, and the backdrop drawn behind shown banners.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "ads/ads_fixture.h"
#include "ads/banner_backdrop.h"

namespace lakerace {
namespace {

using ::testing::ElementsAre;

struct BackdropCase {
    const char* name;
    AdAnchor anchor;
    float banner_width, banner_height;
    int screen_width, screen_height;
    std::optional<PixelRect> expected;
};

// Calls the geometry function directly, with no controller or SDK, so a failure here is in the
// arithmetic and not in the banner's state.
class BannerBackdropTest : public ::testing::TestWithParam<BackdropCase> {};

TEST_P(BannerBackdropTest, SticksOutByThePaddingTowardsTheScreensCentre) {
    const BackdropCase& c = GetParam();
    EXPECT_EQ(banner_backdrop(c.anchor, c.banner_width, c.banner_height, c.screen_width,
                              c.screen_height, BackdropPadding{30.0f, 15.0f}),
              c.expected);
}

// The padding adds 30 to the width and 15 to the height. A 960 by 150 banner at the bottom gives
// 990 by 165, so x is (1080 - 990) / 2 = 45 and y is 1920 - 165 = 1755. On a width of 1081 the
// half pixel is dropped, 45.5 becoming 45. In a corner the full 30 lies on the inner side: 1080 -
// 930 = 150 at the right. With no size yet only the padding remains, and a centred or unknown
// anchor gives no rectangle.
INSTANTIATE_TEST_SUITE_P(
    Anchors, BannerBackdropTest,
    ::testing::Values(BackdropCase{"Bottom", AdAnchor::kBottom, 960, 150, 1080, 1920,
                                   PixelRect{45, 1755, 990, 165}},
                      BackdropCase{"TopOnAnOddWidth", AdAnchor::kTop, 960, 150, 1081, 1920,
                                   PixelRect{45, 0, 990, 165}},
                      BackdropCase{"TopLeft", AdAnchor::kTopLeft, 900, 750, 1080, 1920,
                                   PixelRect{0, 0, 930, 765}},
                      BackdropCase{"TopRight", AdAnchor::kTopRight, 900, 750, 1080, 1920,
                                   PixelRect{150, 0, 930, 765}},
                      BackdropCase{"BottomLeft", AdAnchor::kBottomLeft, 900, 750, 1080, 1920,
                                   PixelRect{0, 1155, 930, 765}},
                      BackdropCase{"BottomRight", AdAnchor::kBottomRight, 900, 750, 1080, 1920,
                                   PixelRect{150, 1155, 930, 765}},
                      BackdropCase{"NotLoadedYet", AdAnchor::kBottomRight, 0, 0, 1080, 1920,
                                   PixelRect{1050, 1905, 30, 15}},
                      BackdropCase{"Centre", AdAnchor::kCenter, 960, 150, 1080, 1920, std::nullopt},
                      BackdropCase{"OutOfRange", static_cast<AdAnchor>(9), 960, 150, 1080, 1920,
                                   std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

class BannerSlotTest : public testing::AdsFixture {
  protected:
    // Reads the last paint pass, so a test has to run a frame after a change before the result
    // reflects it. The texture check runs for each draw, which makes any other image in the pass a
    // failure.
    std::vector<PixelRect> backdrops() {
        std::vector<PixelRect> rects;
        for (const auto& draw : painter_->last_pass()) {
            EXPECT_EQ(draw.texture.path, "ads/backdrop.png");
            rects.push_back(draw.rect);
        }
        return rects;
    }
    // Asks the SDK's screen and not the controller, so a show or hide is visible here without
    // running a frame.
    std::vector<std::string> banners_on_screen() {
        std::vector<std::string> units;
        for (const auto& banner : sdk_->screen().banners)
            units.push_back(banner.ad_unit_id);
        return units;
    }
};

// The sizes checked here are in pixels and feed the backdrop: 960 by 150 at the bottom gives the
// same rectangle as the "Bottom" case above.
TEST_F(BannerSlotTest, ALoadedBannerStoresItsPixelSizeAndGetsItsBackdrop) {
    AdsController& ads = bring_up();
    EXPECT_EQ(ads.height, 150.0f);
    EXPECT_EQ(ads.width, 960.0f);
    EXPECT_EQ(ads.Native_height, 750.0f);
    EXPECT_EQ(ads.Native_width, 900.0f);
    EXPECT_TRUE(log_.sink().contains("Height150"));
    EXPECT_TRUE(log_.sink().contains("Width960"));
    EXPECT_TRUE(log_.sink().contains("Height :750"));
    EXPECT_TRUE(log_.sink().contains("Width :900"));
    EXPECT_THAT(backdrops(), ElementsAre(PixelRect{45, 1755, 990, 165}));

    // The field is set directly. The backdrop follows it at the next paint, hence the frame before
    // the check.
    ads._BannerPostions = AdAnchor::kCenter;
    frame();
    EXPECT_TRUE(backdrops().empty()) << "a centred banner has no backdrop";
}

TEST_F(BannerSlotTest, BannerEventsReachTheHooksOnTheMainThreadInTheNextFrame) {
    AdsController& ads = bring_up();
    const auto main_thread = std::this_thread::get_id();
    std::vector<std::string> calls;
    bool on_main = true;
    // Each hook notes its name and keeps `on_main` true only while every call so far came from the
    // test's own thread.
    auto record = [&](const char* what) {
        return [&, what] {
            on_main = on_main && std::this_thread::get_id() == main_thread;
            calls.push_back(what);
        };
    };
    ads.OnAdOpeningEvent.add(record("opening"));
    ads.OnAdClosedEvent.add(record("closed"));
    ads.OnAdFailedToLoadEvent.add(record("failed"));

    // The events go to both banner views, which share the controller's hooks: "closed" comes from
    // the native view, the other two from the standard one.
    ASSERT_TRUE(control_.fire(ads.bannerView, AdEvent::opening()).ok());
    ASSERT_TRUE(control_.fire(ads.bannerViewNative, AdEvent::closed()).ok());
    ASSERT_TRUE(
        control_.fire(ads.bannerView, AdEvent::failed_to_load({AdErrorCode::kNoFill, "gone"}))
            .ok());
    // A paid event has no recorder here, so only its log line below shows that it arrived.
    ASSERT_TRUE(control_.fire(ads.bannerView, AdEvent::paid({"EUR", 42})).ok());
    // Advancing the SDK by zero seconds delivers the waiting events without running a game frame,
    // which separates delivery from handling.
    control_.advance(0.0);
    EXPECT_TRUE(calls.empty()) << "nothing touches the game on the SDK's thread";

    frame();
    EXPECT_THAT(calls, ElementsAre("opening", "closed", "failed"));
    EXPECT_TRUE(on_main);
    EXPECT_TRUE(log_.sink().contains("Banner ad opening."));
    EXPECT_TRUE(log_.sink().contains("Nativebanner ad closed."));
    EXPECT_TRUE(log_.sink().contains("Banner ad failed to load with error: gone"));
    EXPECT_TRUE(log_.sink().contains("Banner ad received a paid event. (currency: EUR, value: 42"));
}

TEST_F(BannerSlotTest, NativeBannerBeforeAndAfterInitialisation) {
    // Has to be set before the scene loads, because the controller starts the SDK by itself during
    // start-up.
    control_.initialize_never();
    (void)engine_.scenes().load_now("Menu");
    advance(1.0);
    AdsController& ads = controller();
    // Without the SDK neither banner can be shown, so both cross-promotion panels come up in their
    // places.
    ads.ShowBannerNative();
    EXPECT_TRUE(ads._CPBannerAd->active_self());
    EXPECT_TRUE(ads._CPNativeAd->active_self());
    EXPECT_TRUE(banners_on_screen().empty());

    ads.HideBannerNative();
    control_.initialize_now();
    // Long enough for the initialisation and the five staged requests, 0.3 s apart, which end by
    // showing the standard banner.
    advance(3.0);
    ASSERT_THAT(banners_on_screen(), ElementsAre(kBannerUnit));

    // Set before the show, so the native view and its backdrop both use the corner: y is 1920 -
    // 765 = 1155.
    ads._NativeBannerPostions = AdAnchor::kBottomLeft;
    ads.ShowBannerNative();
    EXPECT_THAT(banners_on_screen(), ElementsAre(kNativeUnit));
    // Showing the native banner hides the standard one, and the cross-promotion panel fills the
    // place it leaves.
    EXPECT_TRUE(ads._CPBannerAd->active_self());
    EXPECT_FALSE(ads._CPNativeAd->active_self());
    frame();
    EXPECT_THAT(backdrops(), ElementsAre(PixelRect{0, 1155, 930, 765}));

    ads.HideBannerNative();
    EXPECT_THAT(banners_on_screen(), ElementsAre(kBannerUnit));
    EXPECT_FALSE(ads._CPBannerAd->active_self());
}

TEST_F(BannerSlotTest, WithAdsRemovedTheNativeBannerGivesWayToCrossPromotion) {
    AdsController& ads = bring_up();
    ads.ShowBannerNative();
    ASSERT_THAT(banners_on_screen(), ElementsAre(kNativeUnit));

    // The flag is set while the native view is already on screen, so the checks show what a hide
    // does to a view that was shown before the ads were removed.
    prefs_->set_int(prefs_key::kIsAdsPlay, 1);
    ads.HideBannerNative();
    EXPECT_FALSE(ads._CPBannerAd->active_self());
    EXPECT_FALSE(ads._CPNativeAd->active_self());
    EXPECT_THAT(banners_on_screen(), ElementsAre(kNativeUnit))
        << "the native view is neither hidden nor shown, the standard banner not shown";

    ads.ShowBannerNative();
    EXPECT_TRUE(ads._CPBannerAd->active_self());
    EXPECT_TRUE(ads._CPNativeAd->active_self());
}

TEST_F(BannerSlotTest, AnEmptySlotIsRequestedByTheFirstShowAndShownByTheNext) {
    // With no network during start-up the staged requests leave the slot empty, which the
    // assertion on `bannerView` confirms.
    device_->set_reachability(NetworkReachability::kNotReachable);
    AdsController& ads = bring_up();
    ASSERT_FALSE(ads.bannerView);

    device_->set_reachability(NetworkReachability::kViaCarrierDataNetwork);
    // This call creates the view and starts its load but leaves the backdrop flag false, so no
    // backdrop appears for a banner that is not on show.
    ads.ShowBanner();
    EXPECT_TRUE(ads.bannerView);
    EXPECT_FALSE(ads.showBannerAdBG);
    // Gives the load time to finish, so the empty screen is due to the missing second show and not
    // to a slow load.
    advance(1.0);
    EXPECT_TRUE(banners_on_screen().empty()) << "a request shows nothing";

    ads.ShowBanner();
    EXPECT_THAT(banners_on_screen(), ElementsAre(kBannerUnit));
    EXPECT_TRUE(ads.showBannerAdBG);
}

TEST_F(BannerSlotTest, AFailedBannerIsNeverRequestedAgainAndShowsAnEmptyBackdrop) {
    // Armed before start-up, since the load that has to fail is the first staged request.
    control_.fail_next_load(kBannerUnit, AdError::no_fill());
    AdsController& ads = bring_up();
    EXPECT_TRUE(log_.sink().contains("Banner ad failed to load with error: No fill."));
    EXPECT_EQ(ads.height, 0.0f);

    // The failed view still fills the slot, so this show finds a view and makes no new request.
    ads.ShowBanner();
    advance(2.0);
    EXPECT_FALSE(log_.sink().contains("Banner ad loaded.")) << "no second request";
    // The stored size is still 0 by 0, so only the padding is drawn: x is 540 - 15 = 525, half the
    // 30 left of the centre, and y is 1920 - 15 = 1905.
    EXPECT_THAT(backdrops(), ElementsAre(PixelRect{540 - 15, 1905, 30, 15}));
}

TEST_F(BannerSlotTest, WithoutNetworkHideLeavesAShownBannerAndItsBackdrop) {
    AdsController& ads = bring_up();
    // The network goes away only once the banner is up, so the hide is what meets the missing
    // connection.
    device_->set_reachability(NetworkReachability::kNotReachable);
    ads.HideBanner();
    EXPECT_THAT(banners_on_screen(), ElementsAre(kBannerUnit));
    EXPECT_TRUE(ads.showBannerAdBG);
}

TEST_F(BannerSlotTest, APositionSetBeforeInitialisationPlacesTheFirstBanner) {
    control_.initialize_never();
    (void)engine_.scenes().load_now("Menu");
    advance(1.0);
    // No view exists yet, so the position has to be kept by the controller until the first
    // request. The number 3 stands for the top right anchor and 1, used below, for the bottom.
    controller().SetBannerPosition(3);
    control_.initialize_now();
    advance(3.0);
    ASSERT_EQ(sdk_->screen().banners.size(), 1u);
    EXPECT_EQ(sdk_->screen().banners[0].anchor, AdAnchor::kTopRight);

    controller().SetBannerPosition(1);
    EXPECT_EQ(sdk_->screen().banners[0].anchor, AdAnchor::kBottom) << "the view moves";
}

}  // namespace
}  // namespace lakerace
