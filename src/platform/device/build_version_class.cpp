/*
 * Serves one static int from values fixed at construction: an API level, or the message to throw
 * in its place. The release callback lets the creator learn when the handle is destroyed.
 */
#include "platform/device/build_version_class.h"

#include <fmt/format.h>

#include "platform/device/java_bridge_error.h"

namespace lakerace {

BuildVersionClass::BuildVersionClass(std::optional<int> api_level, std::string read_error,
                                     std::function<void()> on_release)
    : api_level_(api_level),
      read_error_(std::move(read_error)),
      on_release_(std::move(on_release)) {}

BuildVersionClass::~BuildVersionClass() {
    // Calling an empty std::function throws, which in a destructor would end the program.
    if (on_release_)
        on_release_();
}

int BuildVersionClass::get_static_int(std::string_view field) const {
    if (field != kSdkIntFieldName) {
        throw JavaBridgeError(
            fmt::format("{} has no static int field \"{}\"", kBuildVersionClassName, field));
    }
    if (!api_level_) {
        throw JavaBridgeError(fmt::format("reading {}.{} failed: {}", kBuildVersionClassName,
                                          kSdkIntFieldName, read_error_));
    }
    return *api_level_;
}

}  // namespace lakerace
