/*
 * Both arrow handlers go through `step_car`, which swaps the visible display object, raises the
 * new car's refresh flag and then publishes the index as `car_number`. `count` and `car_number`
 * are class-wide, so `CarStats` can follow the carousel without a link to it.
 */
#include "garage/car_garage_button.h"

#include <array>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "garage/score_text.h"
#include "platform/core/engine.h"
#include "platform/prefs/prefs_store.h"
#include "state/names.h"

namespace lakerace {

namespace {

// Indexed by `count`. If `kCarCount` grows, add a flag here too: a missing entry would be a null
// pointer that `step_car` writes through.
constexpr std::array<bool*, CarGarageButton::kCarCount> kRefreshFlags = {
    &CarBuySystemFields::car1, &CarBuySystemFields::car2, &CarBuySystemFields::car3,
    &CarBuySystemFields::car4};

}  // namespace

void CarGarageButton::on_start() {
    userscore = engine().services().get<PrefsStore>().get_float(prefs_key::kScore);
    TextLabel* label = config_check_.component(UserScore, "UserScore");
    if (!label)
        return;
    label->text = score_text(userscore);
    // Every visit starts on the first car; the display objects already show it as authored.
    car_number = 0;
    count = 0;
}

void CarGarageButton::rightButtonClick() {
    step_car(+1);
}

void CarGarageButton::LeftButtonClick() {
    step_car(-1);
}

void CarGarageButton::step_car(int step) {
    if (count < 0 || count >= kCarCount)
        return;
    if (!config_check_.set_element_active(car_Acceleration, static_cast<size_t>(count),
                                          "car_Acceleration", false))
        return;
    // Adding `kCarCount` keeps the left side non-negative: from car 0, a left step gives (0 - 1 +
    // 4) % 4 = 3.
    count = (count + step + kCarCount) % kCarCount;
    if (!config_check_.set_element_active(car_Acceleration, static_cast<size_t>(count),
                                          "car_Acceleration", true))
        return;
    *kRefreshFlags[count] = true;
    car_number = count;
}

}  // namespace lakerace
