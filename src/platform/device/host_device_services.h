// The device services of the machine the game runs on — the desktop's or the browser's, chosen
// when the game is linked. `offline` forces "not reachable" (the command line's --offline).
#pragma once

#include <memory>

#include "platform/device/device_services.h"

namespace lakerace {

std::shared_ptr<DeviceServices> make_host_device_services(bool offline);

}  // namespace lakerace
