/*
 * Checks what a banner view reports and shows: its pixel size, its place on the screen, and when
 * its ads are paid for. The view tests make a view through the fixture, step the manual clock past
 * the 0.5 s load latency, then read a snapshot from sdk().screen() or the recorder's event list.
 * Screen changes from show(), hide(), set_position() and destroy() are visible at once, while
 * events come from the SDK's thread and are read after an advance, if just by 0.0. The placement
 * tests call place_banner() directly and need no SDK.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "ads_sdk_fixture.h"
#include "platform/ads_sdk/simulated/banner_placement.h"

namespace lakerace {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class BannerViewTest : public testing::AdsSdkFixture {
  protected:
    // The recorder is attached before the caller can load, so the view's first event is already
    // noted. Loading, showing and moving the clock are left to the test. Views made here share an
    // empty prefix, so their events look alike in the recorder.
    std::shared_ptr<BannerView> banner(AdAnchor anchor = AdAnchor::kBottom,
                                       AdSize size = kBannerSize) {
        auto view = sdk().create_banner_view(std::string(kTestBannerAdUnit), size, anchor);
        recorder_.watch(*view);
        return view;
    }
};

// One density with the size asked for in dp and the pixels expected from it.
struct DensityCase {
    // Ends up in the test's name, where GoogleTest accepts letters, digits and underscores, hence
    // 2_625 for 2.625.
    const char* name;
    double density;
    AdSize size;
    float width;
    float height;
};

class BannerDensityTest : public BannerViewTest,
                          public ::testing::WithParamInterface<DensityCase> {};

TEST_P(BannerDensityTest, ReportsItsSizeInWholeScreenPixels) {
    const DensityCase& c = GetParam();
    // The fixture's constructor has already built an SDK at density 3, so another density needs a
    // restart, and the view must be made after it.
    AdsSdkSettings settings = test_settings();
    settings.density = c.density;
    restart(settings);
    std::shared_ptr<BannerView> view = banner(AdAnchor::kTop, c.size);
    EXPECT_EQ(view->width_in_pixels(), c.width);
    EXPECT_EQ(view->height_in_pixels(), c.height);

    // The view's own numbers hold before a load. The on-screen copy is checked separately, since
    // it reaches the test through the screen snapshot.
    view->load(request());
    view->show();
    control().advance(0.5);
    const ScreenState screen = sdk().screen();
    ASSERT_EQ(screen.banners.size(), 1u);
    EXPECT_EQ(screen.banners[0].width, c.width);
    EXPECT_EQ(screen.banners[0].height, c.height);
}

INSTANTIATE_TEST_SUITE_P(
    Densities, BannerDensityTest,
    ::testing::Values(DensityCase{"BannerAt1", 1.0, kBannerSize, 320, 50},
                      DensityCase{"BannerAt3", 3.0, kBannerSize, 960, 150},
                      DensityCase{"MediumRectangleAt3", 3.0, kMediumRectangleSize, 900, 750},
                      // 131.25 and 787.5 px: rounded to whole pixels
                      DensityCase{"BannerAt2_625", 2.625, kBannerSize, 840, 131},
                      DensityCase{"MediumRectangleAt2_625", 2.625, kMediumRectangleSize, 788, 656},
                      DensityCase{"BannerAt0_75", 0.75, kBannerSize, 240, 38}),
    [](const auto& info) { return std::string(info.param.name); });

// The override belongs to the ad unit, not to a view: it reaches a view made before it was set,
// and one made afterwards with a different dp size.
TEST_F(BannerViewTest, ASizeSetForItsAdUnitReplacesItsDensitySize) {
    std::shared_ptr<BannerView> made_before = banner(AdAnchor::kTop);
    auto other = sdk().create_banner_view("unit/other", kBannerSize, AdAnchor::kBottom);
    control().set_banner_pixels(std::string(kTestBannerAdUnit), 480, 75);
    std::shared_ptr<BannerView> made_after = banner(AdAnchor::kTop, kMediumRectangleSize);
    for (const auto& view : {made_before, made_after}) {
        EXPECT_EQ(view->width_in_pixels(), 480);
        EXPECT_EQ(view->height_in_pixels(), 75);
    }
    EXPECT_EQ(other->width_in_pixels(), 960) << "another unit keeps 320 dp at density 3";

    // made_after is not shown, so it takes no place in the list: made_before is entry 0 and other
    // is entry 1.
    made_before->load(request());
    made_before->show();
    other->load(request());
    other->show();
    control().advance(0.5);
    const ScreenState screen = sdk().screen();
    ASSERT_EQ(screen.banners.size(), 2u);
    EXPECT_EQ(screen.banners[0].width, 480);
    EXPECT_EQ(screen.banners[0].height, 75);
    EXPECT_EQ(screen.banners[1].width, 960);
    EXPECT_EQ(screen.banners[1].height, 150);
}

TEST_F(BannerViewTest, StaysOffScreenUntilShownAndShowsItsAdOnceLoaded) {
    std::shared_ptr<BannerView> view = banner(AdAnchor::kBottom);
    view->load(request());
    control().advance(0.5);
    EXPECT_THAT(sdk().screen().banners, IsEmpty()) << "a loaded view waits for show()";

    std::shared_ptr<BannerView> early = banner(AdAnchor::kTopRight, kMediumRectangleSize);
    early->show();
    early->load(request());
    // This view's ad arrived in the first advance, so it has one on screen at once, whereas the
    // load of `early` has just started and needs another 0.5 s.
    view->show();
    ScreenState screen = sdk().screen();
    ASSERT_EQ(screen.banners.size(), 2u);
    // Listed in the order the views were made.
    EXPECT_EQ(screen.banners[0].anchor, AdAnchor::kBottom);
    EXPECT_TRUE(screen.banners[0].has_ad);
    EXPECT_EQ(screen.banners[1].anchor, AdAnchor::kTopRight);
    EXPECT_FALSE(screen.banners[1].has_ad) << "shown before its ad arrived";
    EXPECT_EQ(screen.banners[1].ad_unit_id, kTestBannerAdUnit);

    control().advance(0.5);
    EXPECT_TRUE(sdk().screen().banners[1].has_ad);
}

TEST_F(BannerViewTest, HideMoveAndDestroyChangeWhatIsOnScreen) {
    std::shared_ptr<BannerView> view = banner(AdAnchor::kBottom);
    view->load(request());
    view->show();
    control().advance(0.5);

    view->set_position(AdAnchor::kTopLeft);
    ASSERT_EQ(sdk().screen().banners.size(), 1u);
    EXPECT_EQ(sdk().screen().banners[0].anchor, AdAnchor::kTopLeft);

    view->hide();
    EXPECT_THAT(sdk().screen().banners, IsEmpty());
    view->set_position(AdAnchor::kCenter);  // moving a hidden view is kept for its next show
    view->show();
    ASSERT_EQ(sdk().screen().banners.size(), 1u);
    EXPECT_EQ(sdk().screen().banners[0].anchor, AdAnchor::kCenter);

    view->destroy();
    EXPECT_THAT(sdk().screen().banners, IsEmpty());
    view->show();
    EXPECT_THAT(sdk().screen().banners, IsEmpty()) << "a destroyed view never comes back";
}

TEST_F(BannerViewTest, EachLoadedAdIsPaidForWhenItFirstAppears) {
    std::shared_ptr<BannerView> view = banner();
    view->load(request());
    control().advance(0.5);
    EXPECT_THAT(recorder_.events(), ElementsAre("loaded")) << "not paid while hidden";

    // Payment goes with the loaded ad, not with the show: two shows of the same ad give one
    // "paid".
    view->show();
    view->hide();
    view->show();
    // Moves no time, but waits until the SDK's thread has run what is already due, so the recorder
    // is complete when read.
    control().advance(0.0);
    EXPECT_THAT(recorder_.events(), ElementsAre("loaded", "paid: USD 1500"));

    view->load(request());  // a new ad loaded into the shown view is paid for on arrival
    control().advance(0.5);
    EXPECT_THAT(recorder_.events(),
                ElementsAre("loaded", "paid: USD 1500", "loaded", "paid: USD 1500"));
}

TEST_F(BannerViewTest, AFailedViewCanBeShownButHasNoAdAndIsNotPaid) {
    // Set before the load, as it decides the outcome of the unit's next one.
    control().fail_next_load(std::string(kTestBannerAdUnit));
    std::shared_ptr<BannerView> view = banner();
    view->load(request());
    control().advance(0.5);
    // A failed load does not block show(): the view takes its place on screen with has_ad false,
    // and with no ad there is nothing to pay for.
    view->show();
    control().advance(0.0);
    EXPECT_THAT(recorder_.events(), ElementsAre("failed to load: No fill."));
    ASSERT_EQ(sdk().screen().banners.size(), 1u);
    EXPECT_FALSE(sdk().screen().banners[0].has_ad);
}

struct PlacementCase {
    const char* name;
    // A plain int rather than AdAnchor, so that a case can hold a value outside the enumerators,
    // such as 9 or -1.
    int anchor;
    float x;
    float y;
};

class BannerPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

// A 960 x 150 banner on a 1080 x 1920 screen.
TEST_P(BannerPlacementTest, EachAnchorPutsTheBannerWhereItsNameSays) {
    const PlacementCase& c = GetParam();
    const BannerPlacement at = place_banner(static_cast<AdAnchor>(c.anchor), 960, 150, 1080, 1920);
    EXPECT_EQ(at.x, c.x);
    EXPECT_EQ(at.y, c.y);
}

// Centred x is (1080 - 960) / 2 = 60 and right-aligned x is 1080 - 960 = 120; bottom y is 1920 -
// 150 = 1770 and centred y is 1770 / 2 = 885. The anchors are written as numbers, so reordering
// AdAnchor's enumerators breaks these cases.
INSTANTIATE_TEST_SUITE_P(
    Anchors, BannerPlacementTest,
    ::testing::Values(PlacementCase{"Top", 0, 60, 0}, PlacementCase{"Bottom", 1, 60, 1770},
                      PlacementCase{"TopLeft", 2, 0, 0}, PlacementCase{"TopRight", 3, 120, 0},
                      PlacementCase{"BottomLeft", 4, 0, 1770},
                      PlacementCase{"BottomRight", 5, 120, 1770},
                      PlacementCase{"Center", 6, 60, 885},
                      PlacementCase{"UnknownAbove", 9, 60, 0},  // unknown: as top
                      PlacementCase{"UnknownBelow", -1, 60, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lakerace
