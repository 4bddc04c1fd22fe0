// Where the backdrop behind a banner goes: a rectangle a little larger than the banner, centred
// on a centred banner and sticking out towards the screen's centre on a corner one.
#pragma once

#include <optional>

#include "platform/ads_sdk/ad_anchor.h"
#include "platform/ui/pixel_rect.h"

namespace lakerace {

struct BackdropPadding {
    float width = 30.0f;   // added to the banner's width
    float height = 15.0f;  // added to the banner's height
};

// The backdrop of a `banner_width` x `banner_height` pixel banner at `anchor` on a screen of
// `screen_width` x `screen_height` whole pixels; nothing for the centre anchor or a value
// outside 0 to 6.
std::optional<PixelRect> banner_backdrop(AdAnchor anchor, float banner_width, float banner_height,
                                         int screen_width, int screen_height,
                                         BackdropPadding padding);

}  // namespace lakerace
