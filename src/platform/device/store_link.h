// Store pages: the link to an app's details page or a developer's page on the configured store
// host, opened only when it really is an https link to that host.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/status.h"

namespace lakerace {

class DeviceServices;

enum class StorePage { kDetails, kDeveloper };

// "https://<store_host>/store/apps/<details|developer>?id=<id>", with `id` percent-escaped but
// for the unreserved characters, so it can add no query key, fragment or path of its own.
std::string store_link(std::string_view store_host, StorePage page, std::string_view id);

// Opens the store page through the device's link opener. Refused, with the reason, when
// `store_host` is not a plain host name (so the link always goes to exactly that host, whatever
// `id` holds) or when the device refuses the link.
Status open_store_page(DeviceServices& device, std::string_view store_host, StorePage page,
                       std::string_view id);

}  // namespace lakerace
