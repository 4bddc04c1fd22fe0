// The simulated mobile ads SDK: serves the network's test units and live units at a fill rate,
// with latencies, paid impressions and rewards as AdsSdkSettings says, on a thread of its own.
// It also tells what it has on screen, for the frontend to draw and for tests to check, and
// lets the player close a full-screen ad.
#pragma once

#include <memory>

#include "platform/ads_sdk/ads_sdk.h"
#include "platform/ads_sdk/simulated/ads_sdk_settings.h"
#include "platform/ads_sdk/simulated/screen_state.h"

namespace lakerace {

class AdsSdkCore;

class SimulatedAdsSdk final : public AdsSdk {
  public:
    // `main_thread_executor` is the engine's and must outlive the SDK. Throws
    // std::invalid_argument with validate()'s message when `settings` are out of range.
    explicit SimulatedAdsSdk(MainThreadExecutor& main_thread_executor,
                             AdsSdkSettings settings = {});
    // Stops the SDK's thread: nothing is reported after this returns, and calls on ad objects
    // still held elsewhere do nothing. Not from one of the SDK's receivers.
    ~SimulatedAdsSdk() override;
    SimulatedAdsSdk(const SimulatedAdsSdk&) = delete;
    SimulatedAdsSdk& operator=(const SimulatedAdsSdk&) = delete;

    void initialize(std::function<void(const InitializationStatus&)> on_complete) override;
    MainThreadExecutor& main_thread_executor() const override { return main_thread_executor_; }
    std::shared_ptr<BannerView> create_banner_view(std::string ad_unit_id, AdSize size,
                                                   AdAnchor anchor) override;
    std::shared_ptr<InterstitialAd> create_interstitial_ad(std::string ad_unit_id) override;
    std::shared_ptr<RewardedAd> create_rewarded_ad(std::string ad_unit_id) override;

    ScreenState screen() const;
    // An interstitial or rewarded ad covers the screen.
    bool covers_screen() const;
    // The player closes the full-screen ad that is up (its "closed" event follows); false when
    // none is up.
    bool close_full_screen_ad();
    // Without a thread of its own, runs the SDK's events that are due; else nothing.
    void pump();

  private:
    friend class AdsSdkTestControl;

    MainThreadExecutor& main_thread_executor_;
    std::shared_ptr<AdsSdkCore> core_;
};

}  // namespace lakerace
