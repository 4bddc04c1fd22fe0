// A full-screen rewarded ad: made with an ad unit, loaded, then shown once; the player earns
// the reward after watching it long enough, and it stays up until closed. Events: those of an
// interstitial, and user earned reward with the amount. The game lets a replaced rewarded ad go
// without destroying it, so this one has no destroy().
#pragma once

#include <functional>

#include "platform/ads_sdk/ad_object.h"
#include "platform/ads_sdk/reward.h"

namespace lakerace {

class RewardedAd : public FullScreenAd {
  public:
    virtual void on_user_earned_reward(std::function<void(const Reward&)> handler) = 0;
};

}  // namespace lakerace
