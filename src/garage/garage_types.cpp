#include "garage/garage_types.h"

#include "garage/car_buy_system.h"
#include "garage/car_garage_button.h"
#include "garage/car_parent_tyre.h"
#include "garage/car_rotation.h"
#include "garage/car_stats.h"
#include "state/game_session.h"

namespace lakerace {

namespace {

auto lock_refresh(size_t car) {
    return [car](GameSession& session) -> bool& { return session.lock_refresh(car); };
}

}  // namespace

void register_garage_types(TypeRegistry& registry) {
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
    registry.add<CarStats>("CarStats")
        .field("names", &CarStats::names)
        .field("topSpeed", &CarStats::topSpeed)
        .field("acceleration", &CarStats::acceleration)
        .field("braking", &CarStats::braking)
        .field("grip", &CarStats::grip)
        .field("nameLabel", &CarStats::nameLabel)
        .field("bars", &CarStats::bars)
        .field("barLength", &CarStats::barLength);
    registry.add<CarBuySystem>("CarBuySystem")
        .class_field<GameSession>("car1", lock_refresh(0))
        .class_field<GameSession>("car2", lock_refresh(1))
        .class_field<GameSession>("car3", lock_refresh(2))
        .class_field<GameSession>("car4", lock_refresh(3))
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
