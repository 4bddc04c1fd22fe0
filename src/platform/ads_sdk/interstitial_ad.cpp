/*
 * Makes an interstitial ad; its size and anchor go unused, as only banners have them.
 */
#include "platform/ads_sdk/interstitial_ad.h"

namespace lakerace {

InterstitialAd::InterstitialAd(AdsSdk& sdk, std::string ad_unit_id)
    : AdObject(sdk, AdFormat::kInterstitial, std::move(ad_unit_id), {}, AdAnchor::kCenter) {}

}  // namespace lakerace
