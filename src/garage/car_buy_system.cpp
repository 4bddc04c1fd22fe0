#include "garage/car_buy_system.h"

#include <fmt/format.h>

#include "garage/score_text.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/prefs/prefs_store.h"
#include "state/names.h"

namespace lakerace {

void CarBuySystem::on_start() {
    // The flags outlive the garage: a request left from an earlier visit must not fire now.
    GameSession::of(*this).clear_lock_refreshes();
    for (size_t entry = 0; entry < cars.size(); ++entry) {
        // A group without the level that opens it would leave the car free by mistake.
        const LockableCar& car = cars[entry];
        if (car.unlock_level <= 0 && (car.lock || car.offer || car.third))
            config_check_.report(config_check_.name_of(&car.unlock_level),
                                 "is not set, though the car has a locked-state group");
    }
    if (!hide_groups_but(std::nullopt))
        return;
    answered_car_ = GameSession::of(*this).car_on_show;
    for (const LockableCar& car : cars) {
        if (TextLabel* text = car.price_label.get())
            text->text = "Buy for " + score_text(car.price);
    }
}

void CarBuySystem::on_update() {
    // A purchase's answer is about the car it was for: another car on show clears it.
    const int on_show = GameSession::of(*this).car_on_show;
    if (on_show != answered_car_) {
        answered_car_ = on_show;
        say("");
    }
    // One request a frame, the locked cars first, in order; the others wait for the frames
    // after.
    for (size_t entry = 0; entry < cars.size(); ++entry) {
        if (cars[entry].unlock_level > 0 && refresh_requested(car_index(entry))) {
            refresh_locked_car(entry);
            return;
        }
    }
    // A car without a lock: the first, or any the garage has beyond the locked ones.
    for (size_t car = 0; car < GameSession::of(*this).lock_refresh_count(); ++car) {
        if (refresh_requested(car)) {
            refresh_owned_car(car);
            return;
        }
    }
}

void CarBuySystem::refresh_locked_car(size_t entry) {
    const bool available = is_available(cars[entry]);
    if (!hide_groups_but(entry) || !set_group_shown(cars[entry], !available))
        return;
    UiButton* button = config_check_.component(select);
    if (!button)
        return;
    button->interactable = available;
    refresh_requested(car_index(entry)) = false;
}

void CarBuySystem::refresh_owned_car(size_t car) {
    if (!hide_groups_but(std::nullopt))
        return;
    UiButton* button = config_check_.component(select);
    if (!button)
        return;
    button->interactable = true;
    refresh_requested(car) = false;
}

bool CarBuySystem::is_available(const LockableCar& car) const {
    // Only 1 counts as won; a player who watched the ad for the car has it as well.
    const PrefsStore& prefs = engine().services().get<PrefsStore>();
    return prefs.get_int(prefs_key::level_complete(car.unlock_level)) == 1 ||
           (!car.ad_key.empty() && prefs.get_int(car.ad_key) == 1);
}

bool& CarBuySystem::refresh_requested(size_t car) const {
    return GameSession::of(*this).lock_refresh(car);
}

bool CarBuySystem::hide_groups_but(std::optional<size_t> kept) {
    for (size_t entry = 0; entry < cars.size(); ++entry) {
        if (entry != kept && cars[entry].unlock_level > 0 && !set_group_shown(cars[entry], false))
            return false;
    }
    return true;
}

bool CarBuySystem::set_group_shown(const LockableCar& car, bool shown) {
    for (const Handle<SceneObject>* member : {&car.lock, &car.offer, &car.third}) {
        if (!config_check_.set_active(*member, shown))
            return false;
    }
    return true;
}

void CarBuySystem::unlock_by_ad(size_t entry) {
    if (entry >= cars.size() || cars[entry].ad_key.empty()) {
        config_check_.report(fmt::format("car {}", entry + kFirstLockableCar),
                             "has no ad unlock (no ad key)");
        return;
    }
    engine().services().get<PrefsStore>().set_int(cars[entry].ad_key, 1);
    refresh_requested(car_index(entry)) = true;
}

void CarBuySystem::buy(size_t entry) {
    const int number = static_cast<int>(entry) + kFirstLockableCar;
    const LockableCar no_lock;
    const LockableCar& car = entry < cars.size() ? cars[entry] : no_lock;
    PrefsStore& prefs = engine().services().get<PrefsStore>();
    if (car.unlock_level <= 0 || is_available(car)) {
        say(fmt::format("Car {} is yours already", number));
        return;
    }
    const float score = prefs.get_float(prefs_key::kScore);
    if (car.price <= 0.0f || car.ad_key.empty() || score < car.price) {
        say(car.price <= 0.0f || car.ad_key.empty()
                ? fmt::format("Car {} is not for sale", number)
                : fmt::format("Not enough score: {} of {}", score_text(score),
                              score_text(car.price)));
        return;
    }
    prefs.set_float(prefs_key::kScore, score - car.price);
    prefs.set_int(car.ad_key, 1);
    refresh_requested(car_index(entry)) = true;
    if (TextLabel* label = scoreLabel.get())
        label->text = score_text(score - car.price);
    say(fmt::format("Car {} is yours", number));
}

void CarBuySystem::say(const std::string& text) {
    if (TextLabel* label = buyMessage.get())
        label->text = text;
}

}  // namespace lakerace
