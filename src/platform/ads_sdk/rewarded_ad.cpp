/*
 * Makes a rewarded ad; like an interstitial, it needs no size or anchor.
 */
#include "platform/ads_sdk/rewarded_ad.h"

namespace lakerace {

RewardedAd::RewardedAd(AdsSdk& sdk, std::string ad_unit_id)
    : AdObject(sdk, AdFormat::kRewarded, std::move(ad_unit_id), {}, AdAnchor::kCenter) {}

}  // namespace lakerace
