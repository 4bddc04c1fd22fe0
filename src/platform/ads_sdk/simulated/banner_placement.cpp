/*
 * Works out the centred, right and bottom offsets once, then picks the pair the anchor needs.
 */
#include "platform/ads_sdk/simulated/banner_placement.h"

namespace lakerace {

BannerPlacement place_banner(AdAnchor anchor, float width, float height, float screen_width,
                             float screen_height) {
    // On a 1080 x 1920 screen a 320 x 50 banner at kBottom lands at (380, 1870). A banner 1200
    // wide gets -60, overhanging both sides equally.
    const float centred_x = (screen_width - width) / 2.0f;
    const float right_x = screen_width - width;
    const float bottom_y = screen_height - height;
    switch (anchor) {
        case AdAnchor::kBottom:
            return {centred_x, bottom_y};
        case AdAnchor::kTopLeft:
            return {0.0f, 0.0f};
        case AdAnchor::kTopRight:
            return {right_x, 0.0f};
        case AdAnchor::kBottomLeft:
            return {0.0f, bottom_y};
        case AdAnchor::kBottomRight:
            return {right_x, bottom_y};
        case AdAnchor::kCenter:
            return {centred_x, (screen_height - height) / 2.0f};
        case AdAnchor::kTop:
        default:
            return {centred_x, 0.0f};
    }
}

}  // namespace lakerace
