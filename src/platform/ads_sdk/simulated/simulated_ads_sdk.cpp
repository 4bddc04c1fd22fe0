/*
 * Wraps one shared core in the public SDK interface: ad creation, screen queries and pumping are
 * passed on to it. Each ad object is built around the AdState that create_ad() returns, and
 * reaches the core through a weak pointer, so a held ad does not keep the SDK alive. Construction
 * validates the settings first, and destruction stops the event loop before the core is let go.
 */
#include "platform/ads_sdk/simulated/simulated_ads_sdk.h"

#include <stdexcept>

#include "platform/ads_sdk/simulated/ads_sdk_core.h"
#include "platform/ads_sdk/simulated/simulated_ad.h"

namespace lakerace {
namespace {

// Called while core_ is being initialised, so settings out of range throw before any core is made.
AdsSdkSettings checked(AdsSdkSettings settings) {
    if (Status status = settings.validate(); !status.ok())
        throw std::invalid_argument(status.message());
    return settings;
}

}  // namespace

SimulatedAdsSdk::SimulatedAdsSdk(MainThreadExecutor& main_thread_executor, AdsSdkSettings settings)
    : main_thread_executor_(main_thread_executor),
      core_(std::make_shared<AdsSdkCore>(checked(std::move(settings)))) {}

SimulatedAdsSdk::~SimulatedAdsSdk() {
    // Stop the thread before letting go of the core: a receiver that briefly holds the core
    // through an ad object must never be the one to destroy it, on the thread being stopped.
    core_->loop().stop();
}

void SimulatedAdsSdk::initialize(std::function<void(const InitializationStatus&)> on_complete) {
    core_->initialize(std::move(on_complete));
}

std::shared_ptr<BannerView> SimulatedAdsSdk::create_banner_view(std::string ad_unit_id, AdSize size,
                                                                AdAnchor anchor) {
    return std::make_shared<SimulatedBannerView>(
        core_->create_ad(AdFormat::kBanner, std::move(ad_unit_id), size, anchor));
}

std::shared_ptr<InterstitialAd> SimulatedAdsSdk::create_interstitial_ad(std::string ad_unit_id) {
    // An interstitial has no size or anchor of its own: the empty size and kCenter only fill
    // create_ad()'s shared parameter list, as for rewarded ads below.
    return std::make_shared<SimulatedInterstitialAd>(
        core_->create_ad(AdFormat::kInterstitial, std::move(ad_unit_id), {}, AdAnchor::kCenter));
}

std::shared_ptr<RewardedAd> SimulatedAdsSdk::create_rewarded_ad(std::string ad_unit_id) {
    return std::make_shared<SimulatedRewardedAd>(
        core_->create_ad(AdFormat::kRewarded, std::move(ad_unit_id), {}, AdAnchor::kCenter));
}

ScreenState SimulatedAdsSdk::screen() const {
    return core_->screen();
}

bool SimulatedAdsSdk::covers_screen() const {
    return core_->covers_screen();
}

bool SimulatedAdsSdk::close_full_screen_ad() {
    return core_->close_full_screen_ad();
}

void SimulatedAdsSdk::pump() {
    core_->loop().pump();
}

}  // namespace lakerace
