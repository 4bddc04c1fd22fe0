#include "platform/device/store_link.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/device/device_services.h"

namespace lakerace {

namespace {

bool is_letter_or_digit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Letters, digits, '-' and '.', so the host cannot carry a user, a port or a path of its own.
bool is_plain_host(std::string_view host) {
    return !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
        return is_letter_or_digit(c) || c == '-' || c == '.';
    });
}

// Percent-escapes everything but the unreserved characters.
std::string query_escape(std::string_view value) {
    std::string escaped;
    for (char c : value) {
        if (is_letter_or_digit(c) || c == '-' || c == '.' || c == '_' || c == '~')
            escaped += c;
        else
            escaped += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
    return escaped;
}

}  // namespace

std::string store_link(std::string_view store_host, StorePage page, std::string_view id) {
    return fmt::format("https://{}/store/apps/{}?id={}", store_host,
                       page == StorePage::kDetails ? "details" : "developer", query_escape(id));
}

Status open_store_page(DeviceServices& device, std::string_view store_host, StorePage page,
                       std::string_view id) {
    if (!is_plain_host(store_host)) {
        return Status::failure(fmt::format(
            "the store host \"{}\" is not a plain host name; no store page is opened", store_host));
    }
    // With a plain host and the identifier escaped, the link names that host and that one id.
    return device.open_url(store_link(store_host, page, id));
}

}  // namespace lakerace
