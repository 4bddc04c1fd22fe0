/*
 * Computes the backdrop from numbers alone, with no state and no drawing. The padded size is
 * worked out first, then x and y come from the anchor: flush to the screen's edge on the anchored
 * sides, centred otherwise.
 */
#include "ads/banner_backdrop.h"

namespace lakerace {

std::optional<PixelRect> banner_backdrop(AdAnchor anchor, float banner_width, float banner_height,
                                         int screen_width, int screen_height,
                                         BackdropPadding padding) {
    const float w = banner_width + padding.width;
    const float h = banner_height + padding.height;
    // Halved in whole pixels first, as the screen size is: 1081 wide centres on 540.
    const auto half = static_cast<float>(screen_width / 2);
    // A 320x50 banner with padding 30x15 on a 1080x1920 screen gives 540 - 160 - 15 = 365 here,
    // 730 for right_x and 1855 for bottom_y.
    const float centred_x = half - banner_width / 2.0f - padding.width / 2.0f;
    const float right_x = static_cast<float>(screen_width) - w;
    const float bottom_y = static_cast<float>(screen_height) - h;
    switch (anchor) {
        case AdAnchor::kTop:
            return PixelRect{centred_x, 0.0f, w, h};
        case AdAnchor::kBottom:
            return PixelRect{centred_x, bottom_y, w, h};
        case AdAnchor::kTopLeft:
            return PixelRect{0.0f, 0.0f, w, h};
        case AdAnchor::kTopRight:
            return PixelRect{right_x, 0.0f, w, h};
        case AdAnchor::kBottomLeft:
            return PixelRect{0.0f, bottom_y, w, h};
        case AdAnchor::kBottomRight:
            return PixelRect{right_x, bottom_y, w, h};
        case AdAnchor::kCenter:
            break;
    }
    return std::nullopt;
}

}  // namespace lakerace
