// Where the SDK puts a banner on the screen: its top-left corner in pixels from the screen's
// top-left corner, y growing downwards. The frontend draws banners there.
#pragma once

#include "platform/ads_sdk/ad_anchor.h"

namespace lakerace {

struct BannerPlacement {
    float x = 0.0f;
    float y = 0.0f;
};

// A banner of `width` x `height` pixels at `anchor` on a screen of the given size. An anchor
// outside 0 to 6 (a content slip) is placed like kTop rather than lost.
BannerPlacement place_banner(AdAnchor anchor, float width, float height, float screen_width,
                             float screen_height);

}  // namespace lakerace
