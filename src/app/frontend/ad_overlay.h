// The simulated ads SDK's ads as a player sees test ads: each banner with an ad, where and as
// large as the SDK puts it, labelled "Test ad"; a full-screen ad as a card over everything with
// a close button, and for a rewarded ad the seconds left until the reward, then the reward.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/frontend/screen_navigation.h"
#include "platform/ads_sdk/simulated/screen_state.h"
#include "platform/render/ui_draw_list.h"

namespace lakerace {

class AdOverlay {
  public:
    // `reward_after`: seconds a rewarded ad must stay up for its reward.
    explicit AdOverlay(double reward_after) : reward_after_(reward_after) {}

    // What the SDK shows now, at `now` seconds of real time.
    void update(const ScreenState& screen, double now);
    bool covers_screen() const { return screen_.full_screen.has_value(); }
    // While a full-screen ad is up every click, touch and menu command goes to it, and a click
    // or touch on a shown banner goes to the banner; true when it took this one. `close` says
    // the player closed the full-screen ad.
    bool take_pointer(float x, float y, int width, int height, bool& close) const;
    bool take_command(NavCommand command, bool& close) const;

    std::vector<UiDrawItem> draw(int width, int height) const;
    // Where the full-screen ad's close button is drawn.
    PixelRect close_button(int width, int height) const;

  private:
    // Where each banner with an ad is drawn.
    std::vector<PixelRect> banner_rects(int width, int height) const;

    double reward_after_;
    ScreenState screen_;
    double now_ = 0.0;
    // When the full-screen ad now up was first seen.
    std::optional<double> opened_at_;
};

}  // namespace lakerace
