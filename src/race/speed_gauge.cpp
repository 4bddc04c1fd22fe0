/*
 * Fills the image on its own object with the car's speed as a share of its top speed, reversing
 * included.
 */
#include "race/speed_gauge.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/ui/ui_image.h"

namespace lakerace {

void SpeedGauge::on_update() {
    const CarController* driven = config_.component(car, "car");
    UiImage* bar = object().get_component<UiImage>();
    if (!driven || !bar)
        return;
    // At least 1, so a zero top speed cannot divide by zero.
    const float top = std::max(driven->topSpeed, 1.0f);
    bar->fillAmount = std::clamp(std::abs(driven->speed()) / top, 0.0f, 1.0f);
}

}  // namespace lakerace
