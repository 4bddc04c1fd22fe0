#include "ads/store_link.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/device/device_services.h"

namespace lakerace {

namespace {

constexpr std::string_view kScheme = "https://";
constexpr std::string_view kDetailsPath = "/store/apps/details?id=";

// Letters, digits, '-' and '.', so the host cannot carry a user, a port or a path of its own.
bool is_plain_host(std::string_view host) {
    return !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '.';
    });
}

}  // namespace

std::string store_details_link(std::string_view store_host, std::string_view app_id) {
    return fmt::format("{}{}{}{}", kScheme, store_host, kDetailsPath, app_id);
}

Status open_store_page(DeviceServices& device, std::string_view store_host,
                       std::string_view app_id) {
    if (!is_plain_host(store_host)) {
        return Status::failure(fmt::format(
            "the store host \"{}\" is not a plain host name; no store page is opened", store_host));
    }
    // With a plain host, whatever the identifier holds comes after "?id=": it cannot name
    // another host. The device refuses spaces and control characters in it.
    return device.open_url(store_details_link(store_host, app_id));
}

}  // namespace lakerace
