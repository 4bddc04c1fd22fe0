// What the three kinds of ad object share: a handle to one ad that the SDK holds. Handles copy
// cheaply and refer to the same ad; a default-made handle holds none, and every call on it does
// nothing. Dropping a handle does not end the ad: a load under way finishes and its events
// still arrive, as with a real SDK; destroy() is what ends one.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads_sdk/ad_anchor.h"
#include "platform/ads_sdk/ad_error.h"
#include "platform/ads_sdk/ad_format.h"
#include "platform/ads_sdk/ad_request.h"
#include "platform/ads_sdk/ad_size.h"
#include "platform/ads_sdk/ad_state.h"
#include "platform/ads_sdk/ad_value.h"
#include "platform/ads_sdk/reward.h"

namespace lakerace {

class AdsSdk;
class AdsSdkCore;

class AdObject {
  public:
    AdObject() = default;

    // True when the handle holds an ad (destroyed or not).
    explicit operator bool() const { return state_ != nullptr; }
    const std::string& ad_unit_id() const;

  protected:
    AdObject(AdsSdk& sdk, AdFormat format, std::string ad_unit_id, AdSize size, AdAnchor anchor);

    // Asks the network for an ad; "loaded" or "failed to load" follows after the load latency.
    // A load still under way is superseded: only the newest one reports.
    void load(const AdRequest& request);
    bool is_loaded() const;
    void show();
    // The ad ends: off the screen, no more events; no handler of it runs after this returns.
    void destroy();

    // Each adds a handler, called on the SDK's thread for every event of that kind, in the
    // order the events happen.
    void on_loaded(std::function<void()> handler);
    void on_failed_to_load(std::function<void(const AdError&)> handler);
    void on_opening(std::function<void()> handler);
    void on_closed(std::function<void()> handler);
    void on_failed_to_show(std::function<void(const AdError&)> handler);
    void on_paid(std::function<void(const AdValue&)> handler);
    void on_user_earned_reward(std::function<void(const Reward&)> handler);

    // The SDK, or null for an empty handle or once the SDK is gone.
    std::shared_ptr<AdsSdkCore> sdk() const;

    std::shared_ptr<AdState> state_;

  private:
    friend class AdsSdkTestControl;

    void subscribe(AdEventKind kind, AdState::Handler handler);
};

}  // namespace lakerace
