// A simulated SDK on a manual clock for tests, with a recorder that notes every event of the
// ads it watches and the thread each arrived on.
#pragma once

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads_sdk/ad_request_builder.h"
#include "platform/ads_sdk/simulated/ads_sdk_test_control.h"
#include "platform/ads_sdk/simulated/simulated_ads_sdk.h"
#include "platform/ads_sdk/test_ad_units.h"
#include "platform/core/main_thread_executor.h"

namespace lakerace::testing {

// Thread-safe: handlers add on the SDK's thread while the test reads.
class EventRecorder {
  public:
    void add(std::string text) {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(text));
        threads_.push_back(std::this_thread::get_id());
    }
    std::vector<std::string> events() const {
        std::lock_guard lock(mutex_);
        return events_;
    }
    // True when something arrived and none of it on `thread`.
    bool all_arrived_off(std::thread::id thread) const {
        std::lock_guard lock(mutex_);
        if (threads_.empty())
            return false;
        for (auto id : threads_) {
            if (id == thread)
                return false;
        }
        return true;
    }
    void clear() {
        std::lock_guard lock(mutex_);
        events_.clear();
        threads_.clear();
    }

    // Notes each event of `ad` as "<prefix>loaded", "<prefix>failed to load: No fill.",
    // "<prefix>paid: USD 1500", "<prefix>earned reward: 2.5" and so on.
    void watch(BannerView& ad, const std::string& prefix = "") { watch_common(ad, prefix); }
    void watch(InterstitialAd& ad, const std::string& prefix = "") {
        watch_common(ad, prefix);
        watch_full_screen(ad, prefix);
    }
    void watch(RewardedAd& ad, const std::string& prefix = "") {
        watch_common(ad, prefix);
        watch_full_screen(ad, prefix);
        ad.on_user_earned_reward([this, prefix](const Reward& reward) {
            add(fmt::format("{}earned reward: {}", prefix, reward.amount));
        });
    }

  private:
    template <class Ad>
    void watch_common(Ad& ad, const std::string& prefix) {
        ad.on_loaded([this, prefix] { add(prefix + "loaded"); });
        ad.on_failed_to_load([this, prefix](const AdError& error) {
            add(prefix + "failed to load: " + error.message);
        });
        ad.on_opening([this, prefix] { add(prefix + "opening"); });
        ad.on_closed([this, prefix] { add(prefix + "closed"); });
        ad.on_paid([this, prefix](const AdValue& value) {
            add(fmt::format("{}paid: {} {}", prefix, value.currency_code, value.value));
        });
    }
    template <class Ad>
    void watch_full_screen(Ad& ad, const std::string& prefix) {
        ad.on_failed_to_show([this, prefix](const AdError& error) {
            add(prefix + "failed to show: " + error.message);
        });
    }

    mutable std::mutex mutex_;
    std::vector<std::string> events_;
    std::vector<std::thread::id> threads_;
};

class AdsSdkFixture : public ::testing::Test {
  protected:
    static AdsSdkSettings test_settings() {
        AdsSdkSettings settings;
        settings.manual_clock = true;
        settings.density = 3.0;
        settings.initialization_latency = 0.25;
        settings.load_latency = 0.5;
        settings.fill_rate = 1.0;
        settings.paid_currency_code = "USD";
        settings.paid_value = 1500;
        settings.reward_after = 5.0;
        settings.reward_amount = 2.5;
        return settings;
    }

    AdsSdkFixture() { restart(test_settings()); }

    // A fresh SDK with `settings`; ads made from the old one go inert.
    void restart(const AdsSdkSettings& settings) {
        control_.reset();
        sdk_.reset();
        recorder_.clear();
        settings_ = settings;
        sdk_ = std::make_unique<SimulatedAdsSdk>(executor_, settings);
        control_ = std::make_unique<AdsSdkTestControl>(*sdk_);
    }

    SimulatedAdsSdk& sdk() { return *sdk_; }
    AdsSdkTestControl& control() { return *control_; }
    static AdRequest request() { return AdRequestBuilder().build(); }

    // A loaded ad of the test unit, watched by the recorder; its "loaded" already recorded.
    std::shared_ptr<InterstitialAd> loaded_interstitial() {
        auto ad = sdk().create_interstitial_ad(std::string(kTestInterstitialAdUnit));
        recorder_.watch(*ad);
        ad->load(request());
        control().advance(settings_.load_latency);
        return ad;
    }
    std::shared_ptr<RewardedAd> loaded_rewarded() {
        auto ad = sdk().create_rewarded_ad(std::string(kTestRewardedAdUnit));
        recorder_.watch(*ad);
        ad->load(request());
        control().advance(settings_.load_latency);
        return ad;
    }

    const std::thread::id test_thread_ = std::this_thread::get_id();
    // Declared before the SDK: handlers that write here may run until the SDK stops.
    EventRecorder recorder_;
    MainThreadExecutor executor_;
    AdsSdkSettings settings_;
    std::unique_ptr<SimulatedAdsSdk> sdk_;
    std::unique_ptr<AdsSdkTestControl> control_;
};

}  // namespace lakerace::testing
