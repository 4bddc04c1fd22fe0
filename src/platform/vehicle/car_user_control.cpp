/*
 * Turns the shared input into one move on the car per call. The stability assist is refreshed
 * before the gate is checked, so it follows the settings even while the car is held.
 */
#include "platform/vehicle/car_user_control.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/core/settings.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/drive_input.h"

namespace lakerace {

void CarUserControl::drive(CarController& car, double /*dt*/) {
    const Settings* settings = engine().services().find<Settings>();
    car.stabilityAssist = settings ? settings->stability_assist : Settings{}.stability_assist;
    if (inputGate && !inputGate->active_in_hierarchy()) {
        car.move(0.0f, 0.0f, 1.0f);
        return;
    }
    const DriveInput* input = engine().services().find<DriveInput>();
    // No brake here, unlike behind the gate.
    if (!input) {
        car.move(0.0f, 0.0f, 0.0f);
        return;
    }
    car.move(input->steer, input->throttle, input->brake);
}

}  // namespace lakerace
