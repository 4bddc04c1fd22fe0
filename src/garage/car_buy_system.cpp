#include "garage/car_buy_system.h"

#include <utility>

#include <fmt/format.h>

#include "garage/score_text.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/prefs/prefs_store.h"

namespace lakerace {

void CarBuySystem::on_start() {
    // The flags outlive the garage: a request left from an earlier visit must not fire now.
    GameSession::of(*this).clear_lock_refreshes();
    for (const LockedCar& car : locked_cars_) {
        if (!set_group_shown(car, false))
            return;
    }
    answered_car_ = GameSession::of(*this).car_on_show;
    for (auto [label, price] :
         {std::pair{&car2PriceLabel, car2Price}, {&car3PriceLabel, car3Price}}) {
        if (TextLabel* text = label->get())
            text->text = "Buy for " + score_text(price);
    }
}

void CarBuySystem::on_update() {
    // A purchase's answer is about the car it was for: another car on show clears it.
    const int on_show = GameSession::of(*this).car_on_show;
    if (on_show != answered_car_) {
        answered_car_ = on_show;
        say("");
    }
    // One request a frame, car 2 first; the others wait for the frames after.
    for (const LockedCar& car : locked_cars_) {
        if (refresh_requested(car.car)) {
            refresh_locked_car(car);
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

void CarBuySystem::refresh_locked_car(const LockedCar& car) {
    for (const LockedCar& other : locked_cars_) {
        if (&other != &car && !set_group_shown(other, false))
            return;
    }
    bool available = is_available(car);
    if (!set_group_shown(car, !available))
        return;
    UiButton* button = config_check_.component(select, "select");
    if (!button)
        return;
    button->interactable = available;
    refresh_requested(car.car) = false;
}

void CarBuySystem::refresh_owned_car(size_t car) {
    for (const LockedCar& car : locked_cars_) {
        if (!set_group_shown(car, false))
            return;
    }
    UiButton* button = config_check_.component(select, "select");
    if (!button)
        return;
    button->interactable = true;
    refresh_requested(car) = false;
}

bool CarBuySystem::is_available(const LockedCar& car) const {
    // Only 1 counts as won; a player who watched the ad for the car has it as well.
    const PrefsStore& prefs = engine().services().get<PrefsStore>();
    return prefs.get_int(car.level_key) == 1 ||
           (!car.ad_key.empty() && prefs.get_int(car.ad_key) == 1);
}

bool& CarBuySystem::refresh_requested(size_t car) const {
    return GameSession::of(*this).lock_refresh(car);
}

bool CarBuySystem::set_group_shown(const LockedCar& car, bool shown) {
    for (const GroupMember& member : car.group) {
        if (!config_check_.set_active(*member.object, member.field, shown))
            return false;
    }
    return true;
}

void CarBuySystem::car2AddBuy() {
    engine().services().get<PrefsStore>().set_int(prefs_key::kCar2Status, 1);
    refresh_requested(1) = true;
}

void CarBuySystem::car3AddBuy() {
    engine().services().get<PrefsStore>().set_int(prefs_key::kCar3Status, 1);
    refresh_requested(2) = true;
}

void CarBuySystem::car2Buy() {
    buy(locked_cars_[0], 2, car2Price);
}

void CarBuySystem::car3Buy() {
    buy(locked_cars_[1], 3, car3Price);
}

void CarBuySystem::buy(const LockedCar& car, int number, float price) {
    PrefsStore& prefs = engine().services().get<PrefsStore>();
    if (is_available(car)) {
        say(fmt::format("Car {} is yours already", number));
        return;
    }
    const float score = prefs.get_float(prefs_key::kScore);
    if (price <= 0.0f || score < price) {
        say(price <= 0.0f
                ? fmt::format("Car {} is not for sale", number)
                : fmt::format("Not enough score: {} of {}", score_text(score), score_text(price)));
        return;
    }
    prefs.set_float(prefs_key::kScore, score - price);
    prefs.set_int(car.ad_key, 1);
    refresh_requested(car.car) = true;
    if (TextLabel* label = scoreLabel.get())
        label->text = score_text(score - price);
    say(fmt::format("Car {} is yours", number));
}

void CarBuySystem::say(const std::string& text) {
    if (TextLabel* label = buyMessage.get())
        label->text = text;
}

}  // namespace lakerace
