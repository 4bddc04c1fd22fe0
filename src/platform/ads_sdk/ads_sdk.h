// The mobile ads SDK the game's advertising stands on: initialisation, the main-thread executor
// and the ad objects. The program links one implementation (the simulated SDK in simulated/,
// or a platform's binding). Like a real SDK it works on a thread of its own: the
// initialisation report and every ad event arrive there, never on the caller's thread, so
// receivers only log and post their work to main_thread_executor().
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads_sdk/ad_anchor.h"
#include "platform/ads_sdk/ad_size.h"
#include "platform/ads_sdk/banner_view.h"
#include "platform/ads_sdk/initialization_status.h"
#include "platform/ads_sdk/interstitial_ad.h"
#include "platform/ads_sdk/rewarded_ad.h"
#include "platform/core/main_thread_executor.h"

namespace lakerace {

class AdsSdk {
  public:
    virtual ~AdsSdk() = default;

    // Starts initialisation; `on_complete` is called on the SDK's thread when it is done. Asked
    // again, the SDK reports to the new receiver too, at once if it is already up.
    virtual void initialize(std::function<void(const InitializationStatus&)> on_complete) = 0;
    // Posted steps run on the main thread at the start of the next frame.
    virtual MainThreadExecutor& main_thread_executor() const = 0;

    virtual std::shared_ptr<BannerView> create_banner_view(std::string ad_unit_id, AdSize size,
                                                           AdAnchor anchor) = 0;
    virtual std::shared_ptr<InterstitialAd> create_interstitial_ad(std::string ad_unit_id) = 0;
    virtual std::shared_ptr<RewardedAd> create_rewarded_ad(std::string ad_unit_id) = 0;
};

}  // namespace lakerace
