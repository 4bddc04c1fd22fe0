/*
 * Turns each scripted request into a call on the SDK's core, which this class reaches as a friend
 * of SimulatedAdsSdk. Calls about one ad first go from the public ad object to the core's record
 * of it through state_of(). Clock calls go straight to the core's event loop.
 */
#include "platform/ads_sdk/simulated/ads_sdk_test_control.h"

#include "platform/ads_sdk/simulated/ads_sdk_core.h"
#include "platform/ads_sdk/simulated/simulated_ad.h"

namespace lakerace {
namespace {

// The simulated SDK's record of `ad`, or null when `ad` is none or not one of its ads.
std::shared_ptr<AdState> state_of(const AdObject* ad) {
    // A cast across to a sibling base: SimulatedAd joins AdObject's interface and
    // SimulatedAdHandle in one object. It yields null for a null `ad` as well as for a foreign
    // one.
    const auto* simulated = dynamic_cast<const SimulatedAdHandle*>(ad);
    return simulated ? simulated->state() : nullptr;
}

}  // namespace

void AdsSdkTestControl::initialize_now() {
    sdk_.core_->initialize_now();
}

void AdsSdkTestControl::initialize_never() {
    sdk_.core_->initialize_never();
}

void AdsSdkTestControl::fill_next_load(std::string ad_unit_id) {
    // nullopt means no error, so the load fills; fail_next_load() queues an error through the same
    // call.
    sdk_.core_->force_next_load(std::move(ad_unit_id), std::nullopt);
}

void AdsSdkTestControl::fail_next_load(std::string ad_unit_id, AdError error) {
    sdk_.core_->force_next_load(std::move(ad_unit_id), std::move(error));
}

void AdsSdkTestControl::set_banner_pixels(std::string ad_unit_id, float width, float height) {
    sdk_.core_->set_banner_pixels(std::move(ad_unit_id), {width, height});
}

Status AdsSdkTestControl::fire(const std::shared_ptr<const AdObject>& ad, AdEvent event) {
    // A foreign ad must be caught here, because past this point its state would be null, just like
    // that of no ad at all. A null `ad` goes on to the core.
    if (ad && !state_of(ad.get()))
        return Status::failure("ads SDK: cannot fire an event: the ad is not the simulated SDK's");
    return sdk_.core_->fire(state_of(ad.get()), std::move(event));
}

bool AdsSdkTestControl::is_loaded(const AdObject& ad) const {
    std::shared_ptr<AdState> state = state_of(&ad);
    return state && sdk_.core_->is_loaded(*state);
}

Status AdsSdkTestControl::set_load_latency(double seconds) {
    // The core is handed an edit rather than a whole new set of settings, so only this one value
    // differs.
    return sdk_.core_->change_settings(
        [seconds](AdsSdkSettings& settings) { settings.load_latency = seconds; });
}

Status AdsSdkTestControl::set_initialization_latency(double seconds) {
    return sdk_.core_->change_settings(
        [seconds](AdsSdkSettings& settings) { settings.initialization_latency = seconds; });
}

Status AdsSdkTestControl::set_fill_rate(double rate) {
    return sdk_.core_->change_settings(
        [rate](AdsSdkSettings& settings) { settings.fill_rate = rate; });
}

void AdsSdkTestControl::advance(double seconds) {
    sdk_.core_->loop().advance(seconds);
}

double AdsSdkTestControl::now() const {
    return sdk_.core_->loop().now();
}

}  // namespace lakerace
