// What the three kinds of ad object share: one ad of an ad unit that the SDK holds, loaded and
// shown by the game, reporting its events to the handlers the game adds. Letting an ad object go
// does not end the ad: a load under way finishes and its events still arrive, as with a real
// SDK; destroy() is what ends one.
#pragma once

#include <functional>
#include <string>

#include "platform/ads_sdk/ad_error.h"
#include "platform/ads_sdk/ad_request.h"
#include "platform/ads_sdk/ad_value.h"

namespace lakerace {

class AdObject {
  public:
    virtual ~AdObject() = default;

    virtual const std::string& ad_unit_id() const = 0;
    // Asks the network for an ad; "loaded" or "failed to load" follows. A load still under way
    // is superseded: only the newest one reports.
    virtual void load(const AdRequest& request) = 0;
    virtual void show() = 0;

    // Each adds a handler, called on the SDK's thread for every event of that kind, in the
    // order the events happen.
    virtual void on_loaded(std::function<void()> handler) = 0;
    virtual void on_failed_to_load(std::function<void(const AdError&)> handler) = 0;
    virtual void on_opening(std::function<void()> handler) = 0;
    virtual void on_closed(std::function<void()> handler) = 0;
    virtual void on_paid(std::function<void(const AdValue&)> handler) = 0;
};

// An interstitial or rewarded ad: shown once over the game, after it has loaded.
class FullScreenAd : public AdObject {
  public:
    virtual bool is_loaded() const = 0;
    // Not loaded yet, already shown, or another full-screen ad up.
    virtual void on_failed_to_show(std::function<void(const AdError&)> handler) = 0;
};

}  // namespace lakerace
