// The ad network's published test ad units. Loads of these always fill, so development builds
// and tests never depend on live inventory.
#pragma once

#include <string_view>

namespace lakerace {

inline constexpr std::string_view kTestBannerAdUnit = "ca-app-pub-3940256099942544/6300978111";
inline constexpr std::string_view kTestInterstitialAdUnit =
    "ca-app-pub-3940256099942544/1033173712";
inline constexpr std::string_view kTestRewardedAdUnit = "ca-app-pub-3940256099942544/5224354917";

bool is_test_ad_unit(std::string_view ad_unit_id);

}  // namespace lakerace
