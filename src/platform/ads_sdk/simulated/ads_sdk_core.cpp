/*
 * Plays the part of an ads network: decides which loads fill, tracks what is on screen and reports
 * back through queued events. Calls take mutex_, change the state and hand events to emit(), which
 * puts them on the loop; deliver() later runs the handlers with mutex_ released. A load's outcome,
 * the reward and the automatic close are loop tasks that carry a serial number, so one overtaken
 * by a newer load or showing does nothing. Where both locks are needed, delivery_mutex_ is taken
 * before mutex_.
 */
#include "platform/ads_sdk/simulated/ads_sdk_core.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "platform/ads_sdk/test_ad_units.h"

namespace lakerace {
namespace {

const char* describe(AdFormat format) {
    switch (format) {
        case AdFormat::kBanner:
            return "a banner view";
        case AdFormat::kInterstitial:
            return "an interstitial ad";
        case AdFormat::kRewarded:
            return "a rewarded ad";
    }
    return "an ad";
}

}  // namespace

// The seed, the clock mode and the threading mode are read here once; changing them later through
// change_settings() has no effect on the generator or the loop.
AdsSdkCore::AdsSdkCore(AdsSdkSettings settings)
    : settings_(std::move(settings)),
      random_(settings_.seed),
      loop_(settings_.manual_clock, settings_.own_thread ? SdkEventLoop::Threading::kOwnThread
                                                         : SdkEventLoop::Threading::kPumped) {}

// Calls made while a completion is pending share it: the first one schedules it, the later ones
// just join the waiting list and are answered in the order they asked.
void AdsSdkCore::initialize(InitializationReceiver on_complete) {
    std::lock_guard lock(mutex_);
    if (initialization_ == Initialization::kComplete) {
        // Asked again after completion: the SDK reports at once, as it is already up.
        loop_.schedule(
            0.0, [on_complete = std::move(on_complete)] { on_complete(InitializationStatus{}); });
        return;
    }
    waiting_receivers_.push_back(std::move(on_complete));
    if (initialization_ == Initialization::kNotAsked) {
        initialization_ = Initialization::kPending;
        schedule_initialization_locked();
    }
}

// When initialisation is held back nothing is scheduled, but the state stays kPending and the
// receivers keep waiting, so initialize_now() can pick them up.
void AdsSdkCore::schedule_initialization_locked() {
    if (!never_initialize_)
        loop_.schedule(settings_.initialization_latency, [this] { complete_initialization(); });
}

void AdsSdkCore::complete_initialization() {
    std::vector<InitializationReceiver> receivers;
    {
        std::lock_guard lock(mutex_);
        // A completion scheduled before initialize_never(), or one that initialize_now()
        // already ran ahead of, reports nothing.
        if (never_initialize_ || initialization_ != Initialization::kPending)
            return;
        initialization_ = Initialization::kComplete;
        // Swapped out so the receivers run without mutex_; one that calls back into the SDK would
        // otherwise deadlock.
        receivers.swap(waiting_receivers_);
    }
    for (auto& receiver : receivers)
        receiver(InitializationStatus{});
}

// The core must already be owned by a shared_ptr, or the ad's link back to it would be empty. Only
// banners need the lock here, for the shared list; the new state itself is not yet visible to
// another thread.
std::shared_ptr<AdState> AdsSdkCore::create_ad(AdFormat format, std::string ad_unit_id, AdSize size,
                                               AdAnchor anchor) {
    auto ad = std::make_shared<AdState>();
    ad->format = format;
    ad->ad_unit_id = std::move(ad_unit_id);
    ad->size = size;
    // A weak link, because banners_ holds its ads strongly: a strong one would form a cycle that
    // keeps both alive.
    ad->sdk = weak_from_this();
    ad->anchor = anchor;
    if (format == AdFormat::kBanner) {
        std::lock_guard lock(mutex_);
        banners_.push_back(ad);
    }
    return ad;
}

void AdsSdkCore::subscribe(AdState& ad, AdEventKind kind, AdState::Handler handler) {
    std::lock_guard lock(mutex_);
    if (!ad.destroyed)
        ad.handlers.emplace_back(kind, std::move(handler));
}

// The outcome is settled now and reported after the latency. With a latency of 0.5 s, loads at 0
// and 0.2 s give one event at 0.7 s: the task due at 0.5 s carries serial 1, finds 2 and stops.
void AdsSdkCore::load(const std::shared_ptr<AdState>& ad) {
    std::lock_guard lock(mutex_);
    if (ad->destroyed)
        return;
    // Decided before any superseding is known, so a load that is later overtaken has still used up
    // its forced outcome or its random draw.
    std::optional<AdError> failure = decide_load_locked(ad->ad_unit_id);
    // A newer load supersedes one still under way: only its outcome arrives.
    const std::uint64_t serial = ++ad->load_serial;
    loop_.schedule(settings_.load_latency, [this, ad, serial, failure = std::move(failure)] {
        finish_load(ad, serial, failure);
    });
}

// Returns no error for a fill. Forced outcomes come first, even for an empty or test unit, and
// only a live unit reaches the random draw.
std::optional<AdError> AdsSdkCore::decide_load_locked(const std::string& ad_unit_id) {
    if (auto forced = forced_loads_.find(ad_unit_id); forced != forced_loads_.end()) {
        std::optional<AdError> outcome = std::move(forced->second.front());
        forced->second.pop_front();
        // A unit's queue is removed once empty, which is why front() above can rely on finding an
        // element.
        if (forced->second.empty())
            forced_loads_.erase(forced);
        return outcome;
    }
    if (ad_unit_id.empty())
        return AdError::empty_ad_unit();
    if (is_test_ad_unit(ad_unit_id))
        return std::nullopt;
    // 53 random bits as a fraction in [0, 1): the same on every standard library, unlike
    // std::uniform_real_distribution, so a seed replays the same fills everywhere.
    const double draw = static_cast<double>(random_() >> 11) * 0x1.0p-53;
    // The draw stays below 1, so a rate of 1 always fills and a rate of 0 never does; at 0.8 a
    // draw of 0.79 fills and 0.8 does not.
    if (draw < settings_.fill_rate)
        return std::nullopt;
    return AdError::no_fill();
}

// A failed load leaves `loaded` as it was, so an ad from an earlier load stays usable.
void AdsSdkCore::finish_load(const std::shared_ptr<AdState>& ad, std::uint64_t serial,
                             const std::optional<AdError>& failure) {
    std::lock_guard lock(mutex_);
    if (ad->destroyed || ad->load_serial != serial)
        return;
    if (failure) {
        emit(ad, AdEvent::failed_to_load(*failure));
        return;
    }
    ad->loaded = true;
    // The new ad is a new impression, so a banner can pay again after each successful load.
    ad->impression_paid = false;
    // Queued before the payment below, so handlers hear "loaded" before "paid".
    emit(ad, AdEvent::loaded());
    if (ad->format == AdFormat::kBanner && ad->visible)
        pay_impression_locked(ad);
}

void AdsSdkCore::pay_impression_locked(const std::shared_ptr<AdState>& ad) {
    ad->impression_paid = true;
    emit(ad, AdEvent::paid({settings_.paid_currency_code, settings_.paid_value}));
}

bool AdsSdkCore::is_loaded(const AdState& ad) const {
    std::lock_guard lock(mutex_);
    return ad.loaded && !ad.destroyed;
}

// Showing a banner again, or after hide(), pays nothing more until another load succeeds, because
// impression_paid stays set.
void AdsSdkCore::show(const std::shared_ptr<AdState>& ad) {
    std::lock_guard lock(mutex_);
    if (ad->destroyed)
        return;
    if (ad->format != AdFormat::kBanner) {
        show_full_screen_locked(ad);
        return;
    }
    ad->visible = true;
    // A banner is paid for when its ad first appears: now, or when a load under way ends.
    if (ad->loaded && !ad->impression_paid)
        pay_impression_locked(ad);
}

void AdsSdkCore::show_full_screen_locked(const std::shared_ptr<AdState>& ad) {
    if (!ad->loaded) {
        emit(ad, AdEvent::failed_to_show(AdError::not_ready()));
        return;
    }
    if (full_screen_) {
        emit(ad, AdEvent::failed_to_show(AdError::already_showing()));
        return;
    }
    // A full-screen ad is shown once; another showing needs another load.
    ad->loaded = false;
    // This reference keeps the ad alive while it is on screen, even if the game has let go of its
    // own.
    full_screen_ = ad;
    reward_earned_ = false;
    // Both timers below remember this number, so a timer left from an earlier showing cannot
    // reward or close a later one.
    const std::uint64_t serial = ++show_serial_;
    emit(ad, AdEvent::opening());
    pay_impression_locked(ad);
    // Scheduled ahead of the automatic close, so with both set to 5 s the reward still comes
    // first. With a close at 3 s and a reward at 5 s, the reward timer finds the screen empty and
    // none is earned.
    if (ad->format == AdFormat::kRewarded)
        loop_.schedule(settings_.reward_after, [this, serial] { earn_reward(serial); });
    if (settings_.auto_close_after) {
        loop_.schedule(*settings_.auto_close_after, [this, serial] { close_full_screen(serial); });
    }
}

void AdsSdkCore::earn_reward(std::uint64_t show_serial) {
    std::lock_guard lock(mutex_);
    if (!full_screen_ || show_serial_ != show_serial || reward_earned_)
        return;
    reward_earned_ = true;
    emit(full_screen_, AdEvent::user_earned_reward({settings_.reward_amount}));
}

void AdsSdkCore::close_full_screen(std::uint64_t show_serial) {
    std::lock_guard lock(mutex_);
    if (full_screen_ && show_serial_ == show_serial)
        close_full_screen_locked();
}

bool AdsSdkCore::close_full_screen_ad() {
    std::lock_guard lock(mutex_);
    if (!full_screen_)
        return false;
    close_full_screen_locked();
    return true;
}

// Needs mutex_ held and an ad on screen. The screen is free before "closed" is delivered, so a
// handler of that event can show another loaded ad straight away.
void AdsSdkCore::close_full_screen_locked() {
    std::shared_ptr<AdState> ad = std::move(full_screen_);
    full_screen_.reset();
    reward_earned_ = false;
    emit(std::move(ad), AdEvent::closed());
}

void AdsSdkCore::hide(AdState& ad) {
    std::lock_guard lock(mutex_);
    ad.visible = false;
}

void AdsSdkCore::set_anchor(AdState& ad, AdAnchor anchor) {
    std::lock_guard lock(mutex_);
    if (!ad.destroyed)
        ad.anchor = anchor;
}

// Off the SDK's thread the caller must not hold a lock that a running handler may want, since this
// waits for that handler to finish.
void AdsSdkCore::destroy(AdState& ad) {
    // Off the SDK's thread, wait for a delivery in progress; on it (a handler destroying its
    // own ad) the delivery is ours and must not wait for itself.
    std::unique_lock<std::mutex> delivery;
    if (!loop_.on_loop_thread())
        delivery = std::unique_lock(delivery_mutex_);
    // The handlers are let go after the lock: what they hold is the caller's business.
    std::vector<std::pair<AdEventKind, AdState::Handler>> dropped;
    {
        std::lock_guard lock(mutex_);
        ad.destroyed = true;
        ad.loaded = false;
        ad.visible = false;
        dropped.swap(ad.handlers);
        // The SDK drops its own references here, so the caller must hold one of its own to keep
        // `ad` valid throughout.
        std::erase_if(banners_, [&](const auto& banner) { return banner.get() == &ad; });
        // Destroyed while on screen: it goes at once, with no "closed" event to follow.
        if (full_screen_.get() == &ad)
            full_screen_.reset();
    }
}

PixelSize AdsSdkCore::banner_pixels(const AdState& banner) const {
    std::lock_guard lock(mutex_);
    return banner_pixels_locked(banner);
}

PixelSize AdsSdkCore::banner_pixels_locked(const AdState& banner) const {
    if (auto set = banner_pixels_.find(banner.ad_unit_id); set != banner_pixels_.end())
        return set->second;
    // Whole pixels, rounded as the platform rounds dp: 50 dp at density 2.625 is 131 px.
    auto to_pixels = [this](int dp) {
        // Halves round up: 50 dp at density 2.75 is 137.5, which becomes 138. A negative dp size
        // counts as 0.
        return static_cast<float>(std::floor(std::max(0, dp) * settings_.density + 0.5));
    };
    return {to_pixels(banner.size.width), to_pixels(banner.size.height)};
}

void AdsSdkCore::set_banner_pixels(std::string ad_unit_id, PixelSize size) {
    std::lock_guard lock(mutex_);
    banner_pixels_.insert_or_assign(std::move(ad_unit_id), size);
}

// Banners and the full-screen ad are read under one lock, so the copy shows a single moment.
ScreenState AdsSdkCore::screen() const {
    std::lock_guard lock(mutex_);
    ScreenState screen;
    for (const auto& banner : banners_) {
        if (!banner->visible)
            continue;
        const PixelSize pixels = banner_pixels_locked(*banner);
        screen.banners.push_back(
            {banner->ad_unit_id, banner->anchor, pixels.width, pixels.height, banner->loaded});
    }
    if (full_screen_)
        screen.full_screen = ScreenState::FullScreenAd{full_screen_->format,
                                                       full_screen_->ad_unit_id, reward_earned_};
    return screen;
}

bool AdsSdkCore::covers_screen() const {
    std::lock_guard lock(mutex_);
    return full_screen_ != nullptr;
}

// Handlers are never run in place, as callers may hold mutex_, which deliver() takes. The queued
// task also keeps the ad alive until it has run.
void AdsSdkCore::emit(std::shared_ptr<AdState> ad, AdEvent event) {
    loop_.schedule(0.0,
                   [this, ad = std::move(ad), event = std::move(event)] { deliver(ad, event); });
}

void AdsSdkCore::deliver(const std::shared_ptr<AdState>& ad, const AdEvent& event) {
    std::lock_guard delivery(delivery_mutex_);
    std::vector<AdState::Handler> handlers;
    {
        std::lock_guard lock(mutex_);
        // Drops events that were queued before the ad was destroyed.
        if (ad->destroyed)
            return;
        for (const auto& [kind, handler] : ad->handlers) {
            // Handlers are copied so they can run without mutex_ and call load(), show() or
            // subscribe(); one added meanwhile misses the current event.
            if (kind == event.kind())
                handlers.push_back(handler);
        }
    }
    for (const auto& handler : handlers)
        handler(event);
}

// The zero latency also applies to an initialize() that comes later. If one is pending, a second
// completion is queued, and whichever runs later finds the work done.
void AdsSdkCore::initialize_now() {
    std::lock_guard lock(mutex_);
    never_initialize_ = false;
    settings_.initialization_latency = 0.0;
    if (initialization_ == Initialization::kPending)
        schedule_initialization_locked();
}

// An initialisation that has already completed stays complete; this only holds back one still to
// come.
void AdsSdkCore::initialize_never() {
    std::lock_guard lock(mutex_);
    never_initialize_ = true;
}

void AdsSdkCore::force_next_load(std::string ad_unit_id, std::optional<AdError> failure) {
    std::lock_guard lock(mutex_);
    forced_loads_[std::move(ad_unit_id)].push_back(std::move(failure));
}

// Success means the event was queued: an ad destroyed before delivery still gets nothing. The
// format is read without the lock because it is fixed at creation.
Status AdsSdkCore::fire(const std::shared_ptr<AdState>& ad, AdEvent event) {
    if (!ad)
        return Status::failure("ads SDK: cannot fire an event: no ad object is there");
    {
        std::lock_guard lock(mutex_);
        if (ad->destroyed)
            return Status::failure(
                fmt::format("ads SDK: cannot fire \"{}\": the ad of unit \"{}\" was destroyed",
                            ad_event_name(event.kind()), ad->ad_unit_id));
    }
    if (!format_has_event(ad->format, event.kind()))
        return Status::failure(fmt::format("ads SDK: {} has no \"{}\" event", describe(ad->format),
                                           ad_event_name(event.kind())));
    emit(ad, std::move(event));
    return Status::success();
}

Status AdsSdkCore::change_settings(const std::function<void(AdsSdkSettings&)>& change) {
    std::lock_guard lock(mutex_);
    AdsSdkSettings changed = settings_;
    // Runs on a copy, so a refused change leaves the settings untouched. It runs under mutex_ and
    // must not call back into the core.
    change(changed);
    if (Status status = changed.validate(); !status.ok())
        return status;
    settings_ = std::move(changed);
    return Status::success();
}

}  // namespace lakerace
