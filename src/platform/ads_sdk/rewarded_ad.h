// A full-screen rewarded ad: made with an ad unit, loaded, then shown once; the player earns
// the reward after watching it for the configured time, and it stays up until closed. Events:
// those of an interstitial, and user earned reward with the amount. The game lets a replaced
// rewarded ad go without destroying it, so this one has no destroy().
#pragma once

#include <string>

#include "platform/ads_sdk/ad_object.h"

namespace lakerace {

class RewardedAd : public AdObject {
  public:
    RewardedAd() = default;
    RewardedAd(AdsSdk& sdk, std::string ad_unit_id);

    using AdObject::is_loaded;
    using AdObject::load;
    using AdObject::show;

    using AdObject::on_closed;
    using AdObject::on_failed_to_load;
    using AdObject::on_failed_to_show;
    using AdObject::on_loaded;
    using AdObject::on_opening;
    using AdObject::on_paid;
    using AdObject::on_user_earned_reward;
};

}  // namespace lakerace
