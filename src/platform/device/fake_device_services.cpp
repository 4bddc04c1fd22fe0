/*
 * Plays the phone from stored values, applying the same link check as the real services. It also
 * counts Java class handles, up on opening and down on release.
 */
#include "platform/device/fake_device_services.h"

#include <fmt/format.h>

#include "platform/device/build_version_class.h"
#include "platform/device/java_bridge_error.h"
#include "platform/device/link_rules.h"

namespace lakerace {

std::unique_ptr<JavaClass> FakeDeviceServices::open_java_class(std::string_view class_name) {
    if (class_name != kBuildVersionClassName)
        throw JavaBridgeError(fmt::format("no Java class \"{}\"", class_name));
    ++open_java_classes_;
    // The callback holds this, so the handle must not outlive the fake. Level and message are
    // copied in, so later changes reach only classes opened afterwards.
    return std::make_unique<BuildVersionClass>(api_level_, api_level_error_,
                                               [this] { --open_java_classes_; });
}

Status FakeDeviceServices::open_url(std::string_view url) {
    Status allowed = check_openable_link(url);
    if (allowed.ok())
        opened_links_.emplace_back(url);
    return allowed;
}

void FakeDeviceServices::fail_api_level_read(std::string message) {
    api_level_.reset();
    api_level_error_ = std::move(message);
}

}  // namespace lakerace
