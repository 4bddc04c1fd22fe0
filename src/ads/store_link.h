// Store pages of promoted games: the link to an app's details page on the configured store host,
// and opening it only when it really is an https link to that host.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/status.h"

namespace lakerace {

class DeviceServices;

// "https://<store_host>/store/apps/details?id=<app_id>", with `app_id` appended as it is.
std::string store_details_link(std::string_view store_host, std::string_view app_id);

// Opens the details page of `app_id` through the device's link opener. Refused, with the reason,
// when `store_host` is not a plain host name (so the link always goes to exactly that host,
// whatever `app_id` holds) or when the device refuses the link.
Status open_store_page(DeviceServices& device, std::string_view store_host,
                       std::string_view app_id);

}  // namespace lakerace
