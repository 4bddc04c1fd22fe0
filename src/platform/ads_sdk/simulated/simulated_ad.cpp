/*
 * Forwards each call on an ad object to the SDK's core, along with the ad's shared state. The
 * state refers to the core weakly, so each method locks that reference first; the core then stays
 * alive for the length of the call, and a core already gone turns the call into a no-op, false or
 * 0. Typed handlers are wrapped into the single AdEvent handler form the core stores.
 */
#include "platform/ads_sdk/simulated/simulated_ad.h"

#include "platform/ads_sdk/simulated/ads_sdk_core.h"

namespace lakerace {

void SimulatedAdHandle::load_ad() {
    if (auto sdk = core())
        sdk->load(state_);
}

bool SimulatedAdHandle::ad_is_loaded() const {
    auto sdk = core();
    return sdk && sdk->is_loaded(*state_);
}

void SimulatedAdHandle::show_ad() {
    if (auto sdk = core())
        sdk->show(state_);
}

void SimulatedAdHandle::destroy_ad() {
    if (auto sdk = core())
        sdk->destroy(*state_);
}

void SimulatedAdHandle::subscribe_event(AdEventKind kind, AdState::Handler handler) {
    if (auto sdk = core())
        sdk->subscribe(*state_, kind, std::move(handler));
}

void SimulatedAdHandle::subscribe(AdEventKind kind, std::function<void()> handler) {
    // The event is ignored because kinds such as kLoaded and kClosed are subscribed with handlers
    // that take no argument.
    subscribe_event(kind, [handler = std::move(handler)](const AdEvent&) { handler(); });
}

void SimulatedAdHandle::subscribe(AdEventKind kind, std::function<void(const AdError&)> handler) {
    // Unwraps the error before calling the handler, so `kind` has to be one whose events carry an
    // error; the ad classes use this overload for kFailedToLoad and kFailedToShow.
    subscribe_event(
        kind, [handler = std::move(handler)](const AdEvent& event) { handler(event.error()); });
}

void SimulatedAdHandle::subscribe(AdEventKind kind, std::function<void(const AdValue&)> handler) {
    subscribe_event(
        kind, [handler = std::move(handler)](const AdEvent& event) { handler(event.value()); });
}

void SimulatedAdHandle::subscribe(AdEventKind kind, std::function<void(const Reward&)> handler) {
    subscribe_event(
        kind, [handler = std::move(handler)](const AdEvent& event) { handler(event.reward()); });
}

void SimulatedBannerView::hide() {
    if (auto sdk = core())
        sdk->hide(*state());
}

void SimulatedBannerView::set_position(AdAnchor anchor) {
    if (auto sdk = core())
        sdk->set_anchor(*state(), anchor);
}

float SimulatedBannerView::height_in_pixels() const {
    auto sdk = core();
    return sdk ? sdk->banner_pixels(*state()).height : 0.0f;
}

float SimulatedBannerView::width_in_pixels() const {
    auto sdk = core();
    return sdk ? sdk->banner_pixels(*state()).width : 0.0f;
}

}  // namespace lakerace
