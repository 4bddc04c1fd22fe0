#include "garage/car_garage_button.h"

#include <array>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "platform/core/engine.h"
#include "platform/prefs/prefs_store.h"
#include "state/names.h"

namespace lakerace {

namespace {

constexpr std::array<bool*, CarGarageButton::kCarCount> kRefreshFlags = {
    &CarBuySystemFields::car1, &CarBuySystemFields::car2, &CarBuySystemFields::car3,
    &CarBuySystemFields::car4};

// `value` as a whole number, halves away from zero, with no group separators: 12.4 reads "12".
std::string format_whole_number(float value) {
    // Adding 0.0 turns a rounded -0 into 0, so a small negative score does not read "-0".
    return fmt::format("{:.0f}", std::round(static_cast<double>(value)) + 0.0);
}

}  // namespace

void CarGarageButton::on_start() {
    userscore = engine().services().get<PrefsStore>().get_float(prefs_key::kScore);
    TextLabel* label = config_check_.component(UserScore, "UserScore");
    if (!label)
        return;
    label->text = format_whole_number(userscore);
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
    count = (count + step + kCarCount) % kCarCount;
    if (!config_check_.set_element_active(car_Acceleration, static_cast<size_t>(count),
                                          "car_Acceleration", true))
        return;
    *kRefreshFlags[count] = true;
    car_number = count;
}

}  // namespace lakerace
