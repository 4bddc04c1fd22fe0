// What the desktop reads from the host it runs on: network interfaces, memory, machine name.
#pragma once

#include <ifaddrs.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/device/network_reachability.h"

namespace lakerace {

// A local network is reachable when some interface other than loopback is up, running and
// carries an IPv4 or IPv6 address. The desktop has no mobile data network.
NetworkReachability reachability_of(const ifaddrs* interfaces);
// Reads the host's interfaces now; not reachable when they cannot be read.
NetworkReachability detect_host_reachability();

// The "MemTotal" line of /proc/meminfo, in whole megabytes; nullopt when it is missing or
// malformed.
std::optional<int> parse_meminfo_total_mb(std::string_view meminfo);
// /proc/meminfo, else the physical page count; 0 when neither can be read.
int host_memory_mb();

// "<system> <machine>", such as "Linux x86_64"; "unknown" when uname fails.
std::string host_model_name();

}  // namespace lakerace
