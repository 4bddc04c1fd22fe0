// A full-screen interstitial ad: made with an ad unit, loaded, then shown once over the game
// until the player closes it. Events: loaded, failed to load, opening, closed, failed to show
// (not loaded yet, already shown, or another full-screen ad up) and paid, on opening.
#pragma once

#include <string>

#include "platform/ads_sdk/ad_object.h"

namespace lakerace {

class InterstitialAd : public AdObject {
  public:
    InterstitialAd() = default;
    InterstitialAd(AdsSdk& sdk, std::string ad_unit_id);

    using AdObject::destroy;
    using AdObject::is_loaded;
    using AdObject::load;
    using AdObject::show;

    using AdObject::on_closed;
    using AdObject::on_failed_to_load;
    using AdObject::on_failed_to_show;
    using AdObject::on_loaded;
    using AdObject::on_opening;
    using AdObject::on_paid;
};

}  // namespace lakerace
