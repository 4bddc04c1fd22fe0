// A full-screen interstitial ad: made with an ad unit, loaded, then shown once over the game
// until the player closes it. Events: loaded, failed to load, opening, closed, failed to show
// and paid, on opening.
#pragma once

#include "platform/ads_sdk/ad_object.h"

namespace lakerace {

class InterstitialAd : public FullScreenAd {
  public:
    // The ad ends: off the screen, no more events; no handler of it runs after this returns.
    virtual void destroy() = 0;
};

}  // namespace lakerace
