// What the ads SDK has on screen at one moment: a copy the frontend draws from and tests check,
// safe to take on any thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ads_sdk/ad_anchor.h"
#include "platform/ads_sdk/ad_format.h"

namespace lakerace {

// A size on the screen, in pixels.
struct PixelSize {
    float width = 0.0f;
    float height = 0.0f;
};

struct ScreenState {
    // A banner view that is shown (show() called, not hidden or destroyed since).
    struct Banner {
        std::string ad_unit_id;
        AdAnchor anchor = AdAnchor::kTop;
        float width = 0.0f;  // screen pixels
        float height = 0.0f;
        // False while the view has no ad yet (still loading, or its load failed): the frontend
        // draws nothing there.
        bool has_ad = false;
    };
    // The interstitial or rewarded ad covering the screen.
    struct FullScreenAd {
        AdFormat format = AdFormat::kInterstitial;
        std::string ad_unit_id;
        bool reward_earned = false;  // rewarded ads: watched long enough
    };

    std::vector<Banner> banners;  // in the order the views were created
    std::optional<FullScreenAd> full_screen;
};

}  // namespace lakerace
