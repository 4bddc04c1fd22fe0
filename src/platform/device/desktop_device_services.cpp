/*
 * Answers device questions from the settings first and from the host where a setting is unset, and
 * opens links by starting a separate program. Each started opener's process id stays in openers_
 * until it is collected, either in passing by the next open_url or the destructor, or by blocking
 * in wait_for_openers.
 */
#include "platform/device/desktop_device_services.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <string>

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/device/build_version_class.h"
#include "platform/device/host_device_services.h"
#include "platform/device/host_info.h"
#include "platform/device/java_bridge_error.h"
#include "platform/device/link_rules.h"

extern char** environ;

namespace lakerace {

DesktopDeviceServices::DesktopDeviceServices(DesktopDeviceSettings settings)
    : settings_(std::move(settings)) {}

DesktopDeviceServices::~DesktopDeviceServices() {
    // Openers still running are left to finish on their own; init collects them after we exit.
    reap_openers();
}

NetworkReachability DesktopDeviceServices::internet_reachability() const {
    // The order matters: offline wins even over a reachability chosen in the settings.
    if (settings_.offline)
        return NetworkReachability::kNotReachable;
    if (settings_.reachability)
        return *settings_.reachability;
    return detect_host_reachability();
}

std::string DesktopDeviceServices::device_model() const {
    return settings_.device_model ? *settings_.device_model : host_model_name();
}

int DesktopDeviceServices::system_memory_mb() const {
    return settings_.system_memory_mb ? *settings_.system_memory_mb : host_memory_mb();
}

std::unique_ptr<JavaClass> DesktopDeviceServices::open_java_class(std::string_view class_name) {
    if (class_name != kBuildVersionClassName)
        throw JavaBridgeError(fmt::format("no Java class \"{}\" on the desktop", class_name));
    return std::make_unique<BuildVersionClass>(settings_.api_level, std::string());
}

Status DesktopDeviceServices::open_url(std::string_view url) {
    // Collecting here keeps finished openers from piling up as zombie processes during a long run.
    reap_openers();
    if (Status allowed = check_openable_link(url); !allowed.ok()) {
        debug_log::error(allowed.message());
        return allowed;
    }
    // Both strings are local copies because argv needs writable, zero-terminated text.
    std::string program = settings_.link_opener;
    std::string link(url);
    char* argv[] = {program.data(), link.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so strerror gets that value and not errno.
    int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        Status failed =
            Status::failure(fmt::format("link \"{}\" was not opened: cannot start \"{}\": {}", url,
                                        program, std::strerror(error)));
        debug_log::error(failed.message());
        return failed;
    }
    openers_.push_back(pid);
    return Status::success();
}

void DesktopDeviceServices::wait_for_openers() {
    for (pid_t pid : openers_) {
        // A signal can interrupt the wait, so only EINTR retries; any other error moves on to the
        // next opener.
        while (waitpid(pid, nullptr, 0) == -1 && errno == EINTR) {
        }
    }
    openers_.clear();
}

void DesktopDeviceServices::reap_openers() {
    // With WNOHANG, 0 means still running. A collected process id or -1 both drop the entry, since
    // neither can be waited for again.
    std::erase_if(openers_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

std::shared_ptr<DeviceServices> make_host_device_services(bool offline) {
    return std::make_shared<DesktopDeviceServices>(DesktopDeviceSettings{.offline = offline});
}

}  // namespace lakerace
