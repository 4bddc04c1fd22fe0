// The kinds of ad the SDK serves.
#pragma once

namespace lakerace {

enum class AdFormat { kBanner, kInterstitial, kRewarded };

}  // namespace lakerace
