// What the game asks of the phone it runs on: internet reachability, model name, memory, the
// API level through the Java bridge, opening a web link and keeping the screen awake. Provided
// through `engine.services().get<DeviceServices>()`; called on the main thread.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/status.h"
#include "platform/device/java_class.h"
#include "platform/device/network_reachability.h"

namespace lakerace {

class DeviceServices {
  public:
    virtual ~DeviceServices() = default;

    // Asked afresh at every call: the network can come and go while the game runs.
    virtual NetworkReachability internet_reachability() const = 0;
    virtual std::string device_model() const = 0;
    // Total system memory in megabytes.
    virtual int system_memory_mb() const = 0;

    // Opens a class through the Java bridge (only kBuildVersionClassName is known off a phone).
    // Throws JavaBridgeError when there is no such class.
    virtual std::unique_ptr<JavaClass> open_java_class(std::string_view class_name) = 0;

    // Hands an https link to the system's browser or store app and returns at once; anything
    // else is refused with the reason.
    virtual Status open_url(std::string_view url) = 0;
    // The links that could not be opened since the last call, each a line saying which and why:
    // refused ones, and those the system failed to open after open_url returned (no browser).
    // The window tells the player.
    virtual std::vector<std::string> take_link_failures() = 0;

    // Keeping the screen awake is global: nothing turns it back on its own.
    virtual void keep_screen_awake(bool awake) = 0;
    virtual bool screen_kept_awake() const = 0;

    // A short buzz of the device's vibration motor, where it has one (a phone); else nothing.
    virtual void vibrate(int milliseconds) = 0;
};

}  // namespace lakerace
