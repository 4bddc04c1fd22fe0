/*
 * Overwrites the handling fields of a CarController on each activation, so the tuning activated
 * last decides them.
 */
#include "platform/vehicle/car_tuning.h"

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/vehicle/car_controller.h"

namespace lakerace {

void CarTuning::on_activate() {
    CarController* car = object().get_component<CarController>();
    // Only one level up is searched; a controller on a grandparent is not found.
    if (!car && object().parent())
        car = object().parent()->get_component<CarController>();
    if (!car) {
        debug_log::info(fmt::format(
            "CarTuning on \"{}\": no CarController on the object or its parent; nothing to tune",
            object().path()));
        return;
    }
    car->topSpeed = topSpeed;
    car->acceleration = acceleration;
    car->braking = braking;
    car->grip = grip;
    car->mass = mass;
    // Comes after all five assignments, so it never sees a mix of two cars' values.
    car->retune();
}

}  // namespace lakerace
