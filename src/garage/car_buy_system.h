// The garage's lock display: keeps the locked-state group (lock marker, purchase offer and a
// third object) of the car on show, and the select button, in step with the carousel through
// the class-wide refresh flags. Also the unlock actions the garage's buttons and ad rewards call.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/config_check.h"
#include "platform/core/handle.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_button.h"
#include "state/game_session.h"
#include "state/names.h"

namespace lakerace {

class CarBuySystem : public Component {
  public:
    // The reward of the rewarded ad for car 2 (car 3): records the unlock and refreshes car 2's
    // (car 3's) display.
    void car2AddBuy();
    void car3AddBuy();
    // The buy offers: with the stored score covering the car's price, the price comes off the
    // score and the car is the player's as the ad reward makes it; otherwise the message says
    // why not.
    void car2Buy();
    void car3Buy();

    float car2Price = 0.0f;
    float car3Price = 0.0f;
    // The offers' labels, which show the prices, and where the garage shows the score.
    Handle<TextLabel> car2PriceLabel, car3PriceLabel;
    Handle<TextLabel> scoreLabel;
    // Tells the player how a purchase went.
    Handle<TextLabel> buyMessage;

    Handle<SceneObject> Lock2, Lock3, Lock4;
    Handle<SceneObject> Buy2, Buy3, Buy4;
    Handle<SceneObject> S2, S3, S4;
    // Only its interactable flag is set here: a locked car cannot be confirmed.
    Handle<UiButton> select;

  protected:
    void on_start() override;
    void on_update() override;

  private:
    struct GroupMember {
        const Handle<SceneObject>* object;
        std::string_view field;
    };
    // Car 2, 3 or 4: its index in the garage, what unlocks it and its locked-state group.
    struct LockedCar {
        size_t car;
        std::string level_key;
        // An ad unlock counts as well (none exists for car 4).
        std::string_view ad_key;
        std::array<GroupMember, 3> group;
    };

    void refresh_locked_car(const LockedCar& car);
    void buy(const LockedCar& car, int number, float price);
    void say(const std::string& text);
    void refresh_owned_car(size_t car);
    bool is_available(const LockedCar& car) const;
    bool& refresh_requested(size_t car) const;
    // Shows or hides a whole group; false, with the group partly done, at an empty reference.
    bool set_group_shown(const LockedCar& car, bool shown);

    const std::array<LockedCar, 3> locked_cars_ = {{
        {1,
         prefs_key::level_complete(1),
         prefs_key::kCar2Status,
         {{{&Lock2, "Lock2"}, {&Buy2, "Buy2"}, {&S2, "S2"}}}},
        {2,
         prefs_key::level_complete(2),
         prefs_key::kCar3Status,
         {{{&Lock3, "Lock3"}, {&Buy3, "Buy3"}, {&S3, "S3"}}}},
        {3, prefs_key::level_complete(3), {}, {{{&Lock4, "Lock4"}, {&Buy4, "Buy4"}, {&S4, "S4"}}}},
    }};
    // The car on show when the buy message was last written.
    int answered_car_ = 0;
    ConfigCheck config_check_{*this};
};

}  // namespace lakerace
