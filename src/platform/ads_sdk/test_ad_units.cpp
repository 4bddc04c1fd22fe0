/*
 * Compares the whole id, case included, with the three test units of every format.
 */
#include "platform/ads_sdk/test_ad_units.h"

namespace lakerace {

bool is_test_ad_unit(std::string_view ad_unit_id) {
    return ad_unit_id == kTestBannerAdUnit || ad_unit_id == kTestInterstitialAdUnit ||
           ad_unit_id == kTestRewardedAdUnit;
}

}  // namespace lakerace
