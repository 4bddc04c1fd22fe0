/*
 * Decides whether a link may be opened, testing scheme, host and characters in turn; the first
 * failed test gives the reason in the returned status.
 */
#include "platform/device/link_rules.h"

#include <fmt/format.h>

namespace lakerace {

namespace {

constexpr std::string_view kScheme = "https://";

Status refused(std::string_view url, std::string_view why) {
    return Status::failure(fmt::format("link \"{}\" was not opened: {}", url, why));
}

}  // namespace

Status check_openable_link(std::string_view url) {
    if (!url.starts_with(kScheme))
        return refused(url, "only https links are opened");
    std::string_view rest = url.substr(kScheme.size());
    std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    if (host.empty())
        return refused(url, "it names no host");
    for (char c : url) {
        // Without the cast, UTF-8 bytes could be negative and pass for control characters.
        auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f)
            return refused(url, "it holds a space or a control character");
    }
    return Status::success();
}

}  // namespace lakerace
