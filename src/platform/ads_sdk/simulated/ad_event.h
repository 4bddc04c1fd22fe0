// One event of an ad as the SDK delivers it to the ad's handlers: what happened, with its
// argument. The test control fires these by hand.
#pragma once

#include <string_view>
#include <variant>

#include "platform/ads_sdk/ad_error.h"
#include "platform/ads_sdk/ad_format.h"
#include "platform/ads_sdk/ad_value.h"
#include "platform/ads_sdk/reward.h"

namespace lakerace {

enum class AdEventKind {
    kLoaded,
    kFailedToLoad,  // with an AdError
    kOpening,
    kClosed,
    kFailedToShow,      // with an AdError
    kPaid,              // with an AdValue
    kUserEarnedReward,  // with a Reward
};

// "loaded", "failed to load", "opening", "closed", "failed to show", "paid",
// "user earned reward".
std::string_view ad_event_name(AdEventKind kind);

// Whether ads of `format` have events of `kind`: banners have no "failed to show" and only
// rewarded ads have "user earned reward".
bool format_has_event(AdFormat format, AdEventKind kind);

class AdEvent {
  public:
    static AdEvent loaded() { return AdEvent(AdEventKind::kLoaded, {}); }
    static AdEvent failed_to_load(AdError error) {
        return AdEvent(AdEventKind::kFailedToLoad, std::move(error));
    }
    static AdEvent opening() { return AdEvent(AdEventKind::kOpening, {}); }
    static AdEvent closed() { return AdEvent(AdEventKind::kClosed, {}); }
    static AdEvent failed_to_show(AdError error) {
        return AdEvent(AdEventKind::kFailedToShow, std::move(error));
    }
    static AdEvent paid(AdValue value) { return AdEvent(AdEventKind::kPaid, std::move(value)); }
    static AdEvent user_earned_reward(Reward reward) {
        return AdEvent(AdEventKind::kUserEarnedReward, reward);
    }

    AdEventKind kind() const { return kind_; }
    // The argument of a "failed to load" or "failed to show" event.
    const AdError& error() const { return std::get<AdError>(argument_); }
    // The argument of a "paid" event.
    const AdValue& value() const { return std::get<AdValue>(argument_); }
    // The argument of a "user earned reward" event.
    const Reward& reward() const { return std::get<Reward>(argument_); }

  private:
    using Argument = std::variant<std::monostate, AdError, AdValue, Reward>;
    AdEvent(AdEventKind kind, Argument argument) : kind_(kind), argument_(std::move(argument)) {}

    AdEventKind kind_;
    Argument argument_;
};

}  // namespace lakerace
