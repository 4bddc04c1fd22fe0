// The inside of the simulated ads SDK: ad objects, loads and their fill, what is on screen,
// initialisation, and the event loop that delivers every event on the SDK's thread.
// SimulatedAdsSdk, its ad objects and AdsSdkTestControl are its public faces.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/ads_sdk/ad_error.h"
#include "platform/ads_sdk/initialization_status.h"
#include "platform/ads_sdk/simulated/ad_event.h"
#include "platform/ads_sdk/simulated/ad_state.h"
#include "platform/ads_sdk/simulated/ads_sdk_settings.h"
#include "platform/ads_sdk/simulated/screen_state.h"
#include "platform/ads_sdk/simulated/sdk_event_loop.h"
#include "platform/core/status.h"

namespace lakerace {

class AdsSdkCore : public std::enable_shared_from_this<AdsSdkCore> {
  public:
    using InitializationReceiver = std::function<void(const InitializationStatus&)>;

    // `settings` must be valid (AdsSdkSettings::validate).
    explicit AdsSdkCore(AdsSdkSettings settings);

    void initialize(InitializationReceiver on_complete);

    std::shared_ptr<AdState> create_ad(AdFormat format, std::string ad_unit_id, AdSize size,
                                       AdAnchor anchor);
    void subscribe(AdState& ad, AdEventKind kind, AdState::Handler handler);
    void load(const std::shared_ptr<AdState>& ad);
    bool is_loaded(const AdState& ad) const;
    // Banners appear (once loaded); full-screen ads cover the screen or fail to show.
    void show(const std::shared_ptr<AdState>& ad);
    void hide(AdState& ad);
    void set_anchor(AdState& ad, AdAnchor anchor);
    // No handler of `ad` runs after this returns.
    void destroy(AdState& ad);
    // The banner's size on screen in pixels: its dp size at the screen's density, unless the
    // test control set one for its ad unit.
    PixelSize banner_pixels(const AdState& banner) const;

    ScreenState screen() const;
    bool covers_screen() const;
    bool close_full_screen_ad();

    void initialize_now();
    void initialize_never();
    // Every banner of the unit, made before or after, takes that size on screen.
    void set_banner_pixels(std::string ad_unit_id, PixelSize size);
    // `failure` empty: the next load of the unit fills.
    void force_next_load(std::string ad_unit_id, std::optional<AdError> failure);
    Status fire(const std::shared_ptr<AdState>& ad, AdEvent event);
    // Applies `change` to the settings unless the result fails validation, whose message it
    // returns. Changes act on what starts after them; a load under way keeps its outcome.
    Status change_settings(const std::function<void(AdsSdkSettings&)>& change);
    SdkEventLoop& loop() { return loop_; }

  private:
    enum class Initialization { kNotAsked, kPending, kComplete };

    PixelSize banner_pixels_locked(const AdState& banner) const;
    std::optional<AdError> decide_load_locked(const std::string& ad_unit_id);
    // Queues `event` for `ad`'s handlers, delivered on the loop after what is already due.
    void emit(std::shared_ptr<AdState> ad, AdEvent event);
    void deliver(const std::shared_ptr<AdState>& ad, const AdEvent& event);
    void finish_load(const std::shared_ptr<AdState>& ad, std::uint64_t serial,
                     const std::optional<AdError>& failure);
    // The ad's "paid" event for one impression, at the configured value.
    void pay_impression_locked(const std::shared_ptr<AdState>& ad);
    void show_full_screen_locked(const std::shared_ptr<AdState>& ad);
    void earn_reward(std::uint64_t show_serial);
    void close_full_screen(std::uint64_t show_serial);
    void close_full_screen_locked();
    void complete_initialization();
    void schedule_initialization_locked();

    mutable std::mutex mutex_;
    // Held while handlers run, so destroy() can wait out a delivery in progress.
    std::mutex delivery_mutex_;
    AdsSdkSettings settings_;
    std::mt19937_64 random_;
    std::map<std::string, std::deque<std::optional<AdError>>, std::less<>> forced_loads_;
    std::map<std::string, PixelSize, std::less<>> banner_pixels_;
    // Banner views stay with the SDK until destroyed, as views stay in a real view tree.
    std::vector<std::shared_ptr<AdState>> banners_;
    std::shared_ptr<AdState> full_screen_;
    bool reward_earned_ = false;
    std::uint64_t show_serial_ = 0;  // tells a shown ad's timers from a later one's
    Initialization initialization_ = Initialization::kNotAsked;
    bool never_initialize_ = false;
    std::vector<InitializationReceiver> waiting_receivers_;
    SdkEventLoop loop_;  // last: stopped first, so no task outlives the state above
};

}  // namespace lakerace
