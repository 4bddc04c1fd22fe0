// A banner ad view: made with an ad unit, a size in dp and an anchor, it stays hidden until
// show() and is on screen once it has an ad. Events: loaded, failed to load, opening and closed
// (the player opening the banner's page and coming back; the simulation has no such pages, so
// only AdsSdkTestControl::fire sends these two), and paid, when each loaded ad first appears.
#pragma once

#include <string>

#include "platform/ads_sdk/ad_object.h"

namespace lakerace {

class BannerView : public AdObject {
  public:
    BannerView() = default;
    BannerView(AdsSdk& sdk, std::string ad_unit_id, AdSize size, AdAnchor anchor);

    using AdObject::destroy;
    using AdObject::load;
    using AdObject::show;
    void hide();
    // Moves the view to another anchor, shown or not.
    void set_position(AdAnchor anchor);
    // The view's size in screen pixels: its dp size times the screen density, in whole pixels.
    float height_in_pixels() const;
    float width_in_pixels() const;

    using AdObject::on_closed;
    using AdObject::on_failed_to_load;
    using AdObject::on_loaded;
    using AdObject::on_opening;
    using AdObject::on_paid;
};

}  // namespace lakerace
