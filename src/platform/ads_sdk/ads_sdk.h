// The simulated mobile ads SDK the game's advertising stands on: initialisation, the
// main-thread executor, and what is on screen; BannerView, InterstitialAd and RewardedAd are
// made from it. Like a real SDK it works on a thread of its own: the initialisation report and
// every ad event arrive there, never on the caller's thread, so receivers only log and post
// their work to main_thread_executor().
#pragma once

#include <functional>
#include <memory>

#include "platform/ads_sdk/ads_sdk_settings.h"
#include "platform/ads_sdk/initialization_status.h"
#include "platform/ads_sdk/screen_state.h"
#include "platform/core/main_thread_executor.h"

namespace lakerace {

class AdsSdkCore;

class AdsSdk {
  public:
    // `main_thread_executor` is the engine's and must outlive the SDK. Throws
    // std::invalid_argument with validate()'s message when `settings` are out of range.
    explicit AdsSdk(MainThreadExecutor& main_thread_executor, AdsSdkSettings settings = {});
    // Stops the SDK's thread: nothing is reported after this returns, and calls on ad objects
    // still held elsewhere do nothing. Not from one of the SDK's receivers.
    ~AdsSdk();
    AdsSdk(const AdsSdk&) = delete;
    AdsSdk& operator=(const AdsSdk&) = delete;

    // Starts initialisation; `on_complete` is called on the SDK's thread when it is done, after
    // the initialisation latency. Asked again, the SDK reports to the new receiver too, at once
    // if it is already up.
    void initialize(std::function<void(const InitializationStatus&)> on_complete);
    // Posted steps run on the main thread at the start of the next frame.
    MainThreadExecutor& main_thread_executor() const { return main_thread_executor_; }

    ScreenState screen() const;
    // The player closes the full-screen ad that is up (its "closed" event follows); false when
    // none is up.
    bool close_full_screen_ad();

  private:
    friend class AdObject;
    friend class AdsSdkTestControl;

    MainThreadExecutor& main_thread_executor_;
    std::shared_ptr<AdsSdkCore> core_;
};

}  // namespace lakerace
