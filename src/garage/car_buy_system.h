// The garage's lock display: keeps the locked-state group (lock marker, purchase offer and a
// third object) of the car on show, and the select button, in step with the carousel through
// the class-wide refresh flags. Also the unlock actions the garage's buttons and ad rewards call.
// Which cars have a lock, and what unlocks or buys each, the garage scene says car by car.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/config_check.h"
#include "platform/core/handle.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_button.h"
#include "state/game_session.h"

namespace lakerace {

class CarBuySystem : public Component {
  public:
    // Car 1 is always the player's: a lock can start at car 2.
    static constexpr int kFirstLockableCar = 2;

    // A car that can be locked, entry 0 for car 2.
    struct LockableCar {
        // Its locked-state group, shown and hidden as a whole.
        Handle<SceneObject> lock, offer, third;
        // The championship level whose win unlocks it; 0: the car has no lock.
        int unlock_level = 0;
        // The saved key its ad reward and its purchase set to 1; "" when neither exists.
        std::string ad_key;
        // What it costs out of the score, shown on the offer's label; 0: not for sale.
        float price = 0.0f;
        Handle<TextLabel> price_label;
    };
    std::vector<LockableCar> cars;

    // The reward of the car's rewarded ad: records the unlock and refreshes its display.
    void unlock_by_ad(size_t entry);
    // The car's buy offer: with the stored score covering the price, the price comes off the
    // score and the car is the player's as the ad reward makes it; otherwise the message says
    // why not.
    void buy(size_t entry);

    // Where the garage shows the score.
    Handle<TextLabel> scoreLabel;
    // Tells the player how a purchase went.
    Handle<TextLabel> buyMessage;
    // Only its interactable flag is set here: a locked car cannot be confirmed.
    Handle<UiButton> select;

  protected:
    void on_start() override;
    void on_update() override;

  private:
    // The session's index of the car of `entry`.
    static size_t car_index(size_t entry) { return entry + kFirstLockableCar - 1; }

    void refresh_locked_car(size_t entry);
    void say(const std::string& text);
    void refresh_owned_car(size_t car);
    bool is_available(const LockableCar& car) const;
    bool& refresh_requested(size_t car) const;
    // Hides the group of every locked car but `kept`'s; false, stopping there, at an empty
    // reference.
    bool hide_groups_but(std::optional<size_t> kept);
    // Shows or hides a whole group; false, with the group partly done, at an empty reference.
    bool set_group_shown(const LockableCar& car, bool shown);

    // The car on show when the buy message was last written.
    int answered_car_ = 0;
    ConfigCheck config_check_{*this};
};

}  // namespace lakerace
