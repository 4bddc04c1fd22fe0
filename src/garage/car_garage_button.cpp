/*
 * Steps through the cars by hiding one display object, moving the session's index and showing the
 * next, with the session carrying the result to the garage's other parts.
 */
#include "garage/car_garage_button.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "garage/score_text.h"
#include "platform/core/engine.h"
#include "platform/prefs/prefs_store.h"
#include "state/game_session.h"
#include "state/names.h"

namespace lakerace {

void CarGarageButton::on_start() {
    userscore = engine().services().get<PrefsStore>().get_float(prefs_key::kScore);
    TextLabel* label = config_check_.component(UserScore);
    if (!label)
        return;
    label->text = score_text(userscore);
    // Every visit starts on the first car; the display objects already show it as authored.
    GameSession& session = GameSession::of(*this);
    session.chosen_car = 0;
    session.car_on_show = 0;
}

void CarGarageButton::rightButtonClick() {
    step_car(+1);
}

void CarGarageButton::LeftButtonClick() {
    step_car(-1);
}

void CarGarageButton::step_car(int step) {
    GameSession& session = GameSession::of(*this);
    // A reference, so the assignment below moves the session's own index.
    int& count = session.car_on_show;
    const auto cars = static_cast<int>(car_Acceleration.size());
    // This also stops an empty list, for which the modulo below would divide by zero.
    if (count < 0 || count >= cars)
        return;
    if (!config_check_.set_element_active(car_Acceleration, static_cast<size_t>(count), false))
        return;
    // Adding cars keeps the sum from going negative: with 3 cars, left from 0 gives (0 - 1 + 3) %
    // 3 = 2.
    count = (count + step + cars) % cars;
    if (!config_check_.set_element_active(car_Acceleration, static_cast<size_t>(count), true))
        return;
    session.lock_refresh(static_cast<size_t>(count)) = true;
    session.chosen_car = count;
}

}  // namespace lakerace
