/*
 * Finds the player's controls beside the given component and vibrates only if they are running and
 * a device service exists; otherwise the call does nothing.
 */
#include "platform/vehicle/player_buzz.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/device/device_services.h"
#include "platform/vehicle/car_user_control.h"

namespace lakerace {

void buzz_for_player(Component& on_car, int milliseconds) {
    auto* controls = on_car.object().get_component<CarUserControl>();
    auto* device = on_car.engine().services().find<DeviceServices>();
    if (controls && controls->is_running() && device)
        device->vibrate(milliseconds);
}

}  // namespace lakerace
