// A banner ad view: made with an ad unit, a size in dp and an anchor, it stays hidden until
// show() and is on screen once it has an ad. Events: loaded, failed to load, opening and closed
// (the player opening the banner's page and coming back), and paid, when each loaded ad first
// appears.
#pragma once

#include "platform/ads_sdk/ad_anchor.h"
#include "platform/ads_sdk/ad_object.h"

namespace lakerace {

class BannerView : public AdObject {
  public:
    virtual void hide() = 0;
    // Moves the view to another anchor, shown or not.
    virtual void set_position(AdAnchor anchor) = 0;
    // The view's size in screen pixels: its dp size times the screen density, in whole pixels.
    virtual float height_in_pixels() const = 0;
    virtual float width_in_pixels() const = 0;
    // The view ends: off the screen, no more events; no handler of it runs after this returns.
    virtual void destroy() = 0;
};

}  // namespace lakerace
