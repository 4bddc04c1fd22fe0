/*
 * Binds the names used in content to members of the garage's components. Ordinary fields belong to
 * one component, class-wide fields point into GameSession, and operations are methods that content
 * can call by name. CarBuySystem keeps its cars in a list, so its names are put together from a
 * prefix, a car number and a suffix. The strings are the contract with content: a C++ member can
 * be renamed freely, but a changed string loses the content that uses it.
 */
#include "garage/garage_types.h"

#include "garage/car_buy_system.h"
#include "garage/car_garage_button.h"
#include "garage/car_parent_tyre.h"
#include "garage/car_rotation.h"
#include "garage/car_stats.h"
#include "state/game_session.h"

namespace lakerace {

void register_garage_types(TypeRegistry& registry) {
    // Both class fields live in the session, so buttons of one session share them; car_number is
    // the same chosen_car that CarStats follows.
    registry.add<CarGarageButton>("CarGarageButton")
        .class_field("count", &GameSession::car_on_show)
        .class_field("car_number", &GameSession::chosen_car)
        .field("UserScore", &CarGarageButton::UserScore)
        .field("userscore", &CarGarageButton::userscore)
        .field("car_Acceleration", &CarGarageButton::car_Acceleration)
        .operation("rightButtonClick", &CarGarageButton::rightButtonClick)
        .operation("LeftButtonClick", &CarGarageButton::LeftButtonClick);
    registry.add<CarRotation>("CarRotation");
    registry.add<CarParentTyre>("CarParentTyre").field("cartyre", &CarParentTyre::cartyre);
    // Lists of unequal length are tolerated: CarStats blanks a name it cannot find and leaves a
    // bar without a value at its last length.
    registry.add<CarStats>("CarStats")
        .field("names", &CarStats::names)
        .field("topSpeed", &CarStats::topSpeed)
        .field("acceleration", &CarStats::acceleration)
        .field("braking", &CarStats::braking)
        .field("grip", &CarStats::grip)
        .field("nameLabel", &CarStats::nameLabel)
        .field("bars", &CarStats::bars)
        .field("barLength", &CarStats::barLength);
    // Car n's fields and operations: Lock2, car2Price, car2Buy... for car 2.
    using Car = CarBuySystem::LockableCar;
    // Names count up from kFirstLockableCar. If that is 2, the price of the first entry in cars is
    // car2Price and that of the second car3Price; without a suffix the name ends in the number, as
    // in Lock2.
    auto car = [](std::string prefix, std::string suffix = "") {
        return NumberedName{std::move(prefix), CarBuySystem::kFirstLockableCar, std::move(suffix)};
    };
    // The class-wide names start at car 1, not at the first lockable car. The accessor returns a
    // reference, so a write through the name lands in the session and not in a copy.
    registry.add<CarBuySystem>("CarBuySystem")
        .numbered_class_field<GameSession>(
            {"car", 1, ""},
            [](GameSession& session, size_t car) -> bool& { return session.lock_refresh(car); })
        .numbered_field(car("Lock"), &CarBuySystem::cars, &Car::lock)
        .numbered_field(car("Buy"), &CarBuySystem::cars, &Car::offer)
        .numbered_field(car("S"), &CarBuySystem::cars, &Car::third)
        .numbered_field(car("car", "UnlockLevel"), &CarBuySystem::cars, &Car::unlock_level)
        .numbered_field(car("car", "AdKey"), &CarBuySystem::cars, &Car::ad_key)
        .numbered_field(car("car", "Price"), &CarBuySystem::cars, &Car::price)
        .numbered_field(car("car", "PriceLabel"), &CarBuySystem::cars, &Car::price_label)
        .field("select", &CarBuySystem::select)
        .field("scoreLabel", &CarBuySystem::scoreLabel)
        .field("buyMessage", &CarBuySystem::buyMessage)
        .numbered_operation(car("car", "AddBuy"), &CarBuySystem::unlock_by_ad)
        .numbered_operation(car("car", "Buy"), &CarBuySystem::buy);
}

}  // namespace lakerace
