/*
 * Plays the device for tests: links go through the same check as on the desktop, then are recorded
 * as opened or as failures, and nothing is launched.
 */
#include "platform/device/fake_device_services.h"

#include <fmt/format.h>

#include <utility>

#include "platform/device/build_version_class.h"
#include "platform/device/java_bridge_error.h"
#include "platform/device/link_rules.h"

namespace lakerace {

std::unique_ptr<JavaClass> FakeDeviceServices::open_java_class(std::string_view class_name) {
    if (class_name != kBuildVersionClassName)
        throw JavaBridgeError(fmt::format("no Java class \"{}\"", class_name));
    // The release callback captures this object, so it must outlive the handles it gives out.
    ++open_java_classes_;
    return std::make_unique<BuildVersionClass>(api_level_, api_level_error_,
                                               [this] { --open_java_classes_; });
}

Status FakeDeviceServices::open_url(std::string_view url) {
    Status opened = check_openable_link(url);
    // A refused link keeps its own reason; an empty link_failure_ lets links open.
    if (opened.ok() && !link_failure_.empty())
        opened = Status::failure(fmt::format("link \"{}\" was not opened: {}", url, link_failure_));
    if (opened.ok())
        opened_links_.emplace_back(url);
    else
        link_failures_.push_back(opened.message());
    return opened;
}

std::vector<std::string> FakeDeviceServices::take_link_failures() {
    return std::exchange(link_failures_, {});
}

void FakeDeviceServices::fail_api_level_read(std::string message) {
    // Without a level the read throws; a later set_api_level makes it succeed again.
    api_level_.reset();
    api_level_error_ = std::move(message);
}

}  // namespace lakerace
