// What the desktop reports as its device, where the host cannot say or a run wants to pretend
// (the command line's --offline, a test phone's model). Unset values come from the host.
#pragma once

#include <optional>
#include <string>

#include "platform/device/network_reachability.h"

namespace lakerace {

struct DesktopDeviceSettings {
    // Any value other than the desktop's own has to be chosen: it has no Java bridge.
    static constexpr int kDefaultApiLevel = 34;

    // Forces "not reachable", whatever else is set.
    bool offline = false;
    // Unset: a local network when a host interface is up.
    std::optional<NetworkReachability> reachability = std::nullopt;
    std::optional<std::string> device_model = std::nullopt;
    std::optional<int> system_memory_mb = std::nullopt;
    int api_level = kDefaultApiLevel;
    // The program that opens links, found on PATH and given the link as its one argument.
    std::string link_opener = "xdg-open";
};

}  // namespace lakerace
