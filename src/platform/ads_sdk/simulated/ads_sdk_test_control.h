// The scriptable side of the simulated SDK, for tests and the scenario runner: decides the
// next loads of an ad unit, fires any event of an ad, sets latencies and fill, holds or hurries
// initialisation, and moves the SDK's clock. Everything it causes still arrives on the SDK's
// thread. Holds a reference: the SDK must outlive it.
#pragma once

#include <memory>
#include <string>

#include "platform/ads_sdk/ad_error.h"
#include "platform/ads_sdk/ad_object.h"
#include "platform/ads_sdk/simulated/ad_event.h"
#include "platform/ads_sdk/simulated/simulated_ads_sdk.h"
#include "platform/core/status.h"

namespace lakerace {

class AdsSdkTestControl {
  public:
    explicit AdsSdkTestControl(SimulatedAdsSdk& sdk) : sdk_(sdk) {}

    // Initialisation asked for, or asked later, completes at once.
    void initialize_now();
    // Initialisation asked for, or asked later, never completes (until initialize_now()).
    void initialize_never();

    // The next load of `ad_unit_id`, whatever its format, fills or fails with `error`, ahead of
    // the fill rate. Calls queue up: each load takes the oldest.
    void fill_next_load(std::string ad_unit_id);
    void fail_next_load(std::string ad_unit_id, AdError error = AdError::no_fill());

    // Every banner of `ad_unit_id`, already made or made later, takes `width` x `height` pixels
    // on screen whatever its size in dp, as on a screen of another density.
    void set_banner_pixels(std::string ad_unit_id, float width, float height);

    // Delivers `event` to the ad's handlers, as if the network had sent it, without changing
    // the ad's state (loads, show() and closing the screen do that). Fails, naming why, for no
    // ad, an ad of another SDK, a destroyed ad or an event its format does not have.
    Status fire(const std::shared_ptr<const AdObject>& ad, AdEvent event);
    // Whether `ad` holds a loaded ad; banners too, which do not say so themselves.
    bool is_loaded(const AdObject& ad) const;

    // Refuse a value AdsSdkSettings::validate() would refuse, with its message, and keep the
    // old one. They act on what starts after them: a load under way keeps its latency.
    Status set_load_latency(double seconds);
    Status set_initialization_latency(double seconds);
    Status set_fill_rate(double rate);

    // Moves the SDK's clock on and returns once everything due by then has been delivered;
    // advance(0) waits for what is due now (an event just fired, say).
    void advance(double seconds);
    double now() const;

  private:
    SimulatedAdsSdk& sdk_;
};

}  // namespace lakerace
