// Test ads on screen: banners where the SDK puts them, full-screen cards that take every click
// and key until closed, and the rewarded ad's countdown.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "app/frontend/ad_overlay.h"
#include "platform/ads_sdk/simulated/banner_placement.h"

namespace lakerace {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Keeps draw order and skips items that are not text, so callers can match the labels in sequence.
std::vector<std::string> texts(const std::vector<UiDrawItem>& items) {
    std::vector<std::string> found;
    for (const UiDrawItem& item : items) {
        if (item.kind == UiDrawItem::Kind::kText)
            found.push_back(item.text);
    }
    return found;
}

ScreenState with_full_screen(AdFormat format, bool earned = false) {
    ScreenState screen;
    screen.full_screen = ScreenState::FullScreenAd{format, "unit", earned};
    return screen;
}

TEST(AdOverlayTest, ABannerWithAnAdShowsLabelledWhereTheSdkPutsIt) {
    ScreenState screen;
    screen.banners = {{"loading", AdAnchor::kTop, 320, 50, false},
                      {"shown", AdAnchor::kBottom, 320, 50, true}};
    AdOverlay overlay(5.0);
    overlay.update(screen, 0.0);
    std::vector<UiDrawItem> items = overlay.draw(kWidth, kHeight);
    ASSERT_EQ(items.size(), 2u) << "the banner still loading draws nothing";
    const BannerPlacement at = place_banner(AdAnchor::kBottom, 320, 50, kWidth, kHeight);
    EXPECT_EQ(items[0].rect, (PixelRect{at.x, at.y, 320, 50}));
    EXPECT_EQ(items[1].text, "Test ad");
    EXPECT_EQ(items[1].rect, items[0].rect);
    EXPECT_FALSE(overlay.covers_screen());
    // A tap on the banner is the banner's, never a press of what lies under it; beside it, or
    // where the loading banner has nothing to show, the tap goes on to the game.
    bool close = true;
    EXPECT_TRUE(overlay.take_pointer(at.x + 5, at.y + 5, kWidth, kHeight, close));
    EXPECT_FALSE(close);
    EXPECT_FALSE(overlay.take_pointer(at.x - 5, at.y + 5, kWidth, kHeight, close));
    EXPECT_FALSE(overlay.take_pointer(640, 10, kWidth, kHeight, close));
    EXPECT_FALSE(overlay.take_command(NavCommand::kPress, close));
}

TEST(AdOverlayTest, ARewardedAdCountsDownToItsReward) {
    AdOverlay overlay(5.0);
    overlay.update(with_full_screen(AdFormat::kRewarded), 10.0);
    EXPECT_THAT(texts(overlay.draw(kWidth, kHeight)), ::testing::Contains("Reward in 5 s"));
    // 2.2 of the 5 seconds have passed since the ad appeared at 10.0. The 2.8 left are shown
    // rounded up, as 3.
    overlay.update(with_full_screen(AdFormat::kRewarded), 12.2);
    EXPECT_THAT(texts(overlay.draw(kWidth, kHeight)), ::testing::Contains("Reward in 3 s"));
    // The SDK's earned flag comes with this update, and the text then replaces the countdown.
    overlay.update(with_full_screen(AdFormat::kRewarded, /*earned=*/true), 15.0);
    EXPECT_THAT(texts(overlay.draw(kWidth, kHeight)), ::testing::Contains("Reward earned"));

    // The next ad counts from its own start.
    overlay.update(ScreenState{}, 16.0);
    // The update without an ad at 16 ended the first countdown. Counted from 10.0, the five
    // seconds would be long over by 30.
    overlay.update(with_full_screen(AdFormat::kRewarded), 30.0);
    EXPECT_THAT(texts(overlay.draw(kWidth, kHeight)), ::testing::Contains("Reward in 5 s"));
}

TEST(AdOverlayTest, AFullScreenAdTakesEveryClickAndKeyAndClosesOnItsButton) {
    AdOverlay overlay(5.0);
    overlay.update(with_full_screen(AdFormat::kInterstitial), 0.0);
    std::vector<UiDrawItem> items = overlay.draw(kWidth, kHeight);
    EXPECT_THAT(texts(items), ::testing::ElementsAre("Test ad", "Interstitial", "X"));
    EXPECT_EQ(items.front().rect, (PixelRect{0, 0, kWidth, kHeight}));

    // The close button is drawn last, as the "X" at the end of the texts shows, so the last item
    // gives its area.
    const PixelRect close_rect = items.back().rect;
    // Starts as true to show that the overlay itself writes false for a click outside the button.
    bool close = true;
    EXPECT_TRUE(overlay.take_pointer(640, 360, kWidth, kHeight, close));
    EXPECT_FALSE(close);
    EXPECT_TRUE(overlay.take_pointer(close_rect.x + 2, close_rect.y + 2, kWidth, kHeight, close));
    EXPECT_TRUE(close);
    // Keys are swallowed while the ad is up, but of these two only kBack closes it.
    EXPECT_TRUE(overlay.take_command(NavCommand::kNext, close));
    EXPECT_FALSE(close);
    EXPECT_TRUE(overlay.take_command(NavCommand::kBack, close));
    EXPECT_TRUE(close);
}

}  // namespace
}  // namespace lakerace
