/*
 * Answers the game's questions about its device from browser APIs, through JavaScript run with
 * EM_ASM. The memory figure, vibration and the wake lock are missing in some browsers, so each is
 * tested for first and its absence gives a fallback or no action. A refused link is both returned
 * to the caller and queued until take_link_failures collects it.
 */
#include "platform/device/browser_device_services.h"

#include <emscripten.h>

#include <string>
#include <utility>

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/device/build_version_class.h"
#include "platform/device/desktop_device_settings.h"
#include "platform/device/host_device_services.h"
#include "platform/device/java_bridge_error.h"
#include "platform/device/link_rules.h"

namespace lakerace {

namespace {

// Browsers that do not report their memory (navigator.deviceMemory is Chromium's) get a
// phone's typical figure.
constexpr int kUnreportedMemoryMb = 4096;

}  // namespace

NetworkReachability BrowserDeviceServices::internet_reachability() const {
    if (offline_)
        return NetworkReachability::kNotReachable;
    // navigator.onLine does not tell the kind of network, so any connection counts as a local-area
    // one.
    bool online = EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
    return online ? NetworkReachability::kViaLocalAreaNetwork : NetworkReachability::kNotReachable;
}

std::string BrowserDeviceServices::device_model() const {
    return "Web browser";
}

int BrowserDeviceServices::system_memory_mb() const {
    // Whole gigabytes, with 0 standing for no report: 8 becomes 8192 MB.
    int gigabytes = EM_ASM_INT({ return navigator.deviceMemory ? navigator.deviceMemory : 0; });
    return gigabytes > 0 ? gigabytes * 1024 : kUnreportedMemoryMb;
}

std::unique_ptr<JavaClass> BrowserDeviceServices::open_java_class(std::string_view class_name) {
    if (class_name != kBuildVersionClassName)
        throw JavaBridgeError(fmt::format("no Java class \"{}\" in a browser", class_name));
    return std::make_unique<BuildVersionClass>(DesktopDeviceSettings::kDefaultApiLevel,
                                               std::string());
}

Status BrowserDeviceServices::open_url(std::string_view url) {
    if (Status allowed = check_openable_link(url); !allowed.ok()) {
        debug_log::error(allowed.message());
        link_failures_.push_back(allowed.message());
        return allowed;
    }
    // UTF8ToString reads up to a terminating NUL, which a string_view need not have, so the link
    // is copied.
    std::string link(url);
    // With noopener, window.open returns null even when it works, so success means only that the
    // link was allowed and handed to the browser.
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, link.c_str());
    return Status::success();
}

std::vector<std::string> BrowserDeviceServices::take_link_failures() {
    return std::exchange(link_failures_, {});
}

void BrowserDeviceServices::vibrate(int milliseconds) {
    EM_ASM(
        {
            if (navigator.vibrate)
                navigator.vibrate($0);
        },
        milliseconds);
}

void BrowserDeviceServices::keep_screen_awake(bool awake) {
    // Keeps what was asked for, whether or not the browser grants the lock.
    screen_kept_awake_ = awake;
    EM_ASM(
        {
            if (!navigator.wakeLock)
                return;
            if ($0) {
                // The lock arrives later, through the promise, and is kept on Module so that a
                // later call can release it. A refusal is swallowed, since the game can go on
                // without the lock.
                navigator.wakeLock.request('screen')
                    .then(function(lock) { Module.wakeLock = lock; })
                    .catch(function(){});
            } else if (Module.wakeLock) {
                Module.wakeLock.release();
                Module.wakeLock = null;
            }
        },
        awake);
}

std::shared_ptr<DeviceServices> make_host_device_services(bool offline) {
    return std::make_shared<BrowserDeviceServices>(offline);
}

}  // namespace lakerace
