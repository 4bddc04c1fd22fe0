/*
 * Forwards calls on an ad handle to the SDK core, which holds the logic. The handle itself keeps
 * only a shared AdState, which the core makes in the constructor. Calls that need the core first
 * lock the state's weak pointer, so once the SDK is gone they do nothing and is_loaded() is false.
 * The on_ methods wrap a typed handler in one that takes an AdEvent and pass it to subscribe().
 */
#include "platform/ads_sdk/ad_object.h"

#include "platform/ads_sdk/ads_sdk.h"
#include "platform/ads_sdk/ads_sdk_core.h"

namespace lakerace {

AdObject::AdObject(AdsSdk& sdk, AdFormat format, std::string ad_unit_id, AdSize size,
                   AdAnchor anchor)
    : state_(sdk.core_->create_ad(format, std::move(ad_unit_id), size, anchor)) {}

const std::string& AdObject::ad_unit_id() const {
    // Static, so the returned reference stays valid when there is no state to point into.
    static const std::string kNone;
    return state_ ? state_->ad_unit_id : kNone;
}

// Null means no state or no SDK, so a caller that gets a core may also dereference state_. The
// returned pointer keeps the core alive for the length of the call.
std::shared_ptr<AdsSdkCore> AdObject::sdk() const {
    return state_ ? state_->sdk.lock() : nullptr;
}

void AdObject::load(const AdRequest&) {
    if (auto core = sdk())
        core->load(state_);
}

bool AdObject::is_loaded() const {
    auto core = sdk();
    return core && core->is_loaded(*state_);
}

void AdObject::show() {
    if (auto core = sdk())
        core->show(state_);
}

void AdObject::destroy() {
    if (auto core = sdk())
        core->destroy(*state_);
}

void AdObject::subscribe(AdEventKind kind, AdState::Handler handler) {
    if (auto core = sdk())
        core->subscribe(*state_, kind, std::move(handler));
}

void AdObject::on_loaded(std::function<void()> handler) {
    subscribe(AdEventKind::kLoaded, [handler = std::move(handler)](const AdEvent&) { handler(); });
}

void AdObject::on_failed_to_load(std::function<void(const AdError&)> handler) {
    // event.error() throws if the event holds another argument; the types match because deliver()
    // calls a handler only for the kind it subscribed to.
    subscribe(AdEventKind::kFailedToLoad,
              [handler = std::move(handler)](const AdEvent& event) { handler(event.error()); });
}

void AdObject::on_opening(std::function<void()> handler) {
    subscribe(AdEventKind::kOpening, [handler = std::move(handler)](const AdEvent&) { handler(); });
}

void AdObject::on_closed(std::function<void()> handler) {
    subscribe(AdEventKind::kClosed, [handler = std::move(handler)](const AdEvent&) { handler(); });
}

void AdObject::on_failed_to_show(std::function<void(const AdError&)> handler) {
    subscribe(AdEventKind::kFailedToShow,
              [handler = std::move(handler)](const AdEvent& event) { handler(event.error()); });
}

void AdObject::on_paid(std::function<void(const AdValue&)> handler) {
    subscribe(AdEventKind::kPaid,
              [handler = std::move(handler)](const AdEvent& event) { handler(event.value()); });
}

void AdObject::on_user_earned_reward(std::function<void(const Reward&)> handler) {
    subscribe(AdEventKind::kUserEarnedReward,
              [handler = std::move(handler)](const AdEvent& event) { handler(event.reward()); });
}

}  // namespace lakerace
