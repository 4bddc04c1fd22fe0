/*
 * Ties the names that content uses to the garage's C++ members. The strings are separate from the
 * identifiers, so renaming a member leaves content working, while changing a string breaks
 * whatever refers to it. `class_field` binds a value shared by the whole class, `field` one held
 * by each component, and `operation` a method that can be called by name.
 */
#include "garage/garage_types.h"

#include "garage/car_buy_system.h"
#include "garage/car_garage_button.h"
#include "garage/car_parent_tyre.h"
#include "garage/car_rotation.h"
#include "garage/car_stats.h"

namespace lakerace {

void register_garage_types(TypeRegistry& registry) {
    // Two names here differ only in case: `UserScore` is the label's handle, `userscore` the
    // number, which `on_start` overwrites from the store.
    registry.add<CarGarageButton>("CarGarageButton")
        .class_field("count", &CarGarageButton::count)
        .class_field("car_number", &CarGarageButton::car_number)
        .field("UserScore", &CarGarageButton::UserScore)
        .field("userscore", &CarGarageButton::userscore)
        .field("car_Acceleration", &CarGarageButton::car_Acceleration)
        .operation("rightButtonClick", &CarGarageButton::rightButtonClick)
        .operation("LeftButtonClick", &CarGarageButton::LeftButtonClick);
    registry.add<CarRotation>("CarRotation");
    // `CarRotation` above has nothing to set because its speed is a constant, while this one needs
    // its source object.
    registry.add<CarParentTyre>("CarParentTyre").field("cartyre", &CarParentTyre::cartyre);
    // The stat lists and `names` are indexed by car, but `bars` is indexed by stat: speed,
    // acceleration, braking, grip.
    registry.add<CarStats>("CarStats")
        .field("names", &CarStats::names)
        .field("topSpeed", &CarStats::topSpeed)
        .field("acceleration", &CarStats::acceleration)
        .field("braking", &CarStats::braking)
        .field("grip", &CarStats::grip)
        .field("nameLabel", &CarStats::nameLabel)
        .field("bars", &CarStats::bars)
        .field("barLength", &CarStats::barLength);
    // The four flags are class fields because the carousel raises them without holding a
    // `CarBuySystem`.
    registry.add<CarBuySystem>("CarBuySystem")
        .class_field("car1", &CarBuySystem::car1)
        .class_field("car2", &CarBuySystem::car2)
        .class_field("car3", &CarBuySystem::car3)
        .class_field("car4", &CarBuySystem::car4)
        .field("Lock2", &CarBuySystem::Lock2)
        .field("Lock3", &CarBuySystem::Lock3)
        .field("Lock4", &CarBuySystem::Lock4)
        .field("Buy2", &CarBuySystem::Buy2)
        .field("Buy3", &CarBuySystem::Buy3)
        .field("Buy4", &CarBuySystem::Buy4)
        .field("S2", &CarBuySystem::S2)
        .field("S3", &CarBuySystem::S3)
        .field("S4", &CarBuySystem::S4)
        .field("select", &CarBuySystem::select)
        .field("car2Price", &CarBuySystem::car2Price)
        .field("car3Price", &CarBuySystem::car3Price)
        .field("car2PriceLabel", &CarBuySystem::car2PriceLabel)
        .field("car3PriceLabel", &CarBuySystem::car3PriceLabel)
        .field("scoreLabel", &CarBuySystem::scoreLabel)
        .field("buyMessage", &CarBuySystem::buyMessage)
        .operation("car2AddBuy", &CarBuySystem::car2AddBuy)
        .operation("car3AddBuy", &CarBuySystem::car3AddBuy)
        .operation("car2Buy", &CarBuySystem::car2Buy)
        .operation("car3Buy", &CarBuySystem::car3Buy);
}

}  // namespace lakerace
