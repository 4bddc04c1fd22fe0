/*
 * Turns the latest snapshot of the simulated ads into draw items and decides which input the ads
 * take. `update` stores the snapshot and the time that the other methods work from, so it has to
 * run before them. Drawing and hit testing share the same rectangles, which match only when both
 * are given the same width and height. A close is only reported through `close`; nothing here
 * takes the ad down.
 */
#include "app/frontend/ad_overlay.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/frontend/overlay_items.h"
#include "platform/ads_sdk/simulated/banner_placement.h"

namespace lakerace {

namespace {

constexpr UiColor kBannerColor = {0.96f, 0.96f, 0.9f, 1.0f};
constexpr UiColor kBannerText = {0.1f, 0.1f, 0.15f, 1.0f};
constexpr UiColor kCardColor = {0.08f, 0.1f, 0.16f, 1.0f};
constexpr UiColor kCloseColor = {0.35f, 0.35f, 0.4f, 1.0f};
constexpr UiColor kRewardColor = {1.0f, 0.85f, 0.1f, 1.0f};

}  // namespace

void AdOverlay::update(const ScreenState& screen, double now) {
    // The first update that sees a full-screen ad fixes its opening time; later ones keep it, or
    // the countdown would never advance. An update without such an ad clears it for the next.
    if (!screen.full_screen)
        opened_at_.reset();
    else if (!opened_at_)
        opened_at_ = now;
    screen_ = screen;
    now_ = now;
}

PixelRect AdOverlay::close_button(int width, int height) const {
    const float scale = UiLayout::reference_scale(width, height);
    const float side = 120.0f * scale;
    // At scale 0.5 on a 960-pixel-wide screen the side is 60 and the margin 15, so x is 885.
    return {static_cast<float>(width) - side - 30.0f * scale, 30.0f * scale, side, side};
}

bool AdOverlay::take_pointer(float x, float y, int width, int height, bool& close) const {
    close = false;
    if (!covers_screen()) {
        // A tap on a banner is the banner's: it never reaches a button drawn under it.
        const std::vector<PixelRect> banners = banner_rects(width, height);
        return std::any_of(banners.begin(), banners.end(),
                           [&](const PixelRect& rect) { return rect.contains(x, y); });
    }
    // A press beside the button is still taken, with `close` false, so nothing under the card
    // reacts.
    close = close_button(width, height).contains(x, y);
    return true;
}

std::vector<PixelRect> AdOverlay::banner_rects(int width, int height) const {
    std::vector<PixelRect> rects;
    for (const ScreenState::Banner& banner : screen_.banners) {
        if (!banner.has_ad)
            continue;
        const BannerPlacement at =
            place_banner(banner.anchor, banner.width, banner.height, static_cast<float>(width),
                         static_cast<float>(height));
        rects.push_back({at.x, at.y, banner.width, banner.height});
    }
    return rects;
}

bool AdOverlay::take_command(NavCommand command, bool& close) const {
    if (!covers_screen())
        return false;
    close = command == NavCommand::kBack || command == NavCommand::kPress;
    return true;
}

std::vector<UiDrawItem> AdOverlay::draw(int width, int height) const {
    std::vector<UiDrawItem> items;
    for (const PixelRect& rect : banner_rects(width, height)) {
        items.push_back(overlay_rect(rect, kBannerColor));
        // The smaller limit wins: a 320 x 50 banner gets size 25 from its height, a 120 x 50 one
        // gets 20 from its width.
        items.push_back(overlay_text(rect, "Test ad",
                                     std::min(rect.height * 0.5f, rect.width / 6.0f), kBannerText));
    }
    if (!screen_.full_screen)
        return items;

    const float scale = UiLayout::reference_scale(width, height);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    items.push_back(overlay_rect({0.0f, 0.0f, w, h}, kCardColor));
    const bool rewarded = screen_.full_screen->format == AdFormat::kRewarded;
    items.push_back(overlay_text({0.0f, h * 0.25f, w, 140.0f * scale}, "Test ad", 120.0f * scale));
    items.push_back(overlay_text({0.0f, h * 0.25f + 150.0f * scale, w, 80.0f * scale},
                                 rewarded ? "Rewarded video" : "Interstitial", 56.0f * scale));
    if (rewarded) {
        std::string reward = "Reward earned";
        if (!screen_.full_screen->reward_earned) {
            const double waited = opened_at_ ? now_ - *opened_at_ : 0.0;
            // With a reward after 5 s, 3.2 s waited leaves 1.8, shown as 2. Past 5 s the text
            // stays at 1 until the snapshot says the reward is earned, because that flag decides,
            // not this clock.
            const long left = std::lround(std::ceil(std::max(0.0, reward_after_ - waited)));
            reward = fmt::format("Reward in {} s", std::max(1L, left));
        }
        items.push_back(
            overlay_text({0.0f, h * 0.6f, w, 90.0f * scale}, reward, 64.0f * scale, kRewardColor));
    }
    const PixelRect close = close_button(width, height);
    items.push_back(overlay_rect(close, kCloseColor));
    items.push_back(overlay_text(close, "X", 72.0f * scale));
    return items;
}

}  // namespace lakerace
