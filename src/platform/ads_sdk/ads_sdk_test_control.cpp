/*
 * Passes a test's orders straight to the core: how initialisation and loads turn out, events fired
 * by hand, settings and the clock. Forced outcomes wait in the core for the unit's next load.
 */
#include "platform/ads_sdk/ads_sdk_test_control.h"

#include "platform/ads_sdk/ads_sdk_core.h"

namespace lakerace {

void AdsSdkTestControl::initialize_now() {
    sdk_.core_->initialize_now();
}

void AdsSdkTestControl::initialize_never() {
    sdk_.core_->initialize_never();
}

void AdsSdkTestControl::fill_next_load(std::string ad_unit_id) {
    // An empty failure means the load fills; fail_next_load() passes the error instead.
    sdk_.core_->force_next_load(std::move(ad_unit_id), std::nullopt);
}

void AdsSdkTestControl::fail_next_load(std::string ad_unit_id, AdError error) {
    sdk_.core_->force_next_load(std::move(ad_unit_id), std::move(error));
}

Status AdsSdkTestControl::fire(const AdObject& ad, AdEvent event) {
    return sdk_.core_->fire(ad.state_, std::move(event));
}

Status AdsSdkTestControl::set_load_latency(double seconds) {
    // The lambda edits a copy of the settings; if the copy fails validation, the old settings stay
    // and the failure is returned.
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
