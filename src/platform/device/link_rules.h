// Which web links the device hands to the system: only well-formed https links, so content can
// never make the opener run a local file, a script URL or an option.
#pragma once

#include <string_view>

#include "platform/core/status.h"

namespace lakerace {

// Success for "https://host..." with a host and no spaces or control characters; otherwise a
// failure saying what is wrong with `url`.
Status check_openable_link(std::string_view url);

}  // namespace lakerace
