// The simulated SDK's ad objects. Each is a handle to the AdState the SDK's core keeps for the
// ad, so its pending events outlive the object; once the SDK is gone every call does nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads_sdk/banner_view.h"
#include "platform/ads_sdk/interstitial_ad.h"
#include "platform/ads_sdk/rewarded_ad.h"
#include "platform/ads_sdk/simulated/ad_state.h"

namespace lakerace {

class AdsSdkCore;

// What every simulated ad does, whatever its format.
class SimulatedAdHandle {
  public:
    explicit SimulatedAdHandle(std::shared_ptr<AdState> state) : state_(std::move(state)) {}

    // The ad as the SDK's core knows it, for the test control.
    const std::shared_ptr<AdState>& state() const { return state_; }

  protected:
    // The SDK, or null once it is gone.
    std::shared_ptr<AdsSdkCore> core() const { return state_->sdk.lock(); }
    void load_ad();
    bool ad_is_loaded() const;
    void show_ad();
    void destroy_ad();
    void subscribe(AdEventKind kind, std::function<void()> handler);
    void subscribe(AdEventKind kind, std::function<void(const AdError&)> handler);
    void subscribe(AdEventKind kind, std::function<void(const AdValue&)> handler);
    void subscribe(AdEventKind kind, std::function<void(const Reward&)> handler);

  private:
    void subscribe_event(AdEventKind kind, AdState::Handler handler);

    std::shared_ptr<AdState> state_;
};

template <class Interface>
class SimulatedAd : public Interface, public SimulatedAdHandle {
  public:
    using SimulatedAdHandle::SimulatedAdHandle;

    const std::string& ad_unit_id() const override { return state()->ad_unit_id; }
    void load(const AdRequest&) override { load_ad(); }
    void show() override { show_ad(); }
    void on_loaded(std::function<void()> handler) override {
        subscribe(AdEventKind::kLoaded, std::move(handler));
    }
    void on_failed_to_load(std::function<void(const AdError&)> handler) override {
        subscribe(AdEventKind::kFailedToLoad, std::move(handler));
    }
    void on_opening(std::function<void()> handler) override {
        subscribe(AdEventKind::kOpening, std::move(handler));
    }
    void on_closed(std::function<void()> handler) override {
        subscribe(AdEventKind::kClosed, std::move(handler));
    }
    void on_paid(std::function<void(const AdValue&)> handler) override {
        subscribe(AdEventKind::kPaid, std::move(handler));
    }
};

template <class Interface>
class SimulatedFullScreenAd : public SimulatedAd<Interface> {
  public:
    using SimulatedAd<Interface>::SimulatedAd;

    bool is_loaded() const override { return this->ad_is_loaded(); }
    void on_failed_to_show(std::function<void(const AdError&)> handler) override {
        this->subscribe(AdEventKind::kFailedToShow, std::move(handler));
    }
};

// Its "opening" and "closed" come only from AdsSdkTestControl::fire: the simulation has no
// banner pages for the player to open.
class SimulatedBannerView final : public SimulatedAd<BannerView> {
  public:
    using SimulatedAd::SimulatedAd;

    void hide() override;
    void set_position(AdAnchor anchor) override;
    float height_in_pixels() const override;
    float width_in_pixels() const override;
    void destroy() override { destroy_ad(); }
};

class SimulatedInterstitialAd final : public SimulatedFullScreenAd<InterstitialAd> {
  public:
    using SimulatedFullScreenAd::SimulatedFullScreenAd;

    void destroy() override { destroy_ad(); }
};

class SimulatedRewardedAd final : public SimulatedFullScreenAd<RewardedAd> {
  public:
    using SimulatedFullScreenAd::SimulatedFullScreenAd;

    void on_user_earned_reward(std::function<void(const Reward&)> handler) override {
        subscribe(AdEventKind::kUserEarnedReward, std::move(handler));
    }
};

}  // namespace lakerace
