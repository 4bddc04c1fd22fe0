/*
 * Reads facts about the host from the operating system. The parsing of the interface list and of
 * the meminfo text is kept apart from fetching them, so both can run on made-up input.
 */
#include "platform/device/host_info.h"

#include <net/if.h>
#include <sys/socket.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <iterator>
#include <limits>

namespace lakerace {

NetworkReachability reachability_of(const ifaddrs* interfaces) {
    constexpr unsigned kUpAndRunning = IFF_UP | IFF_RUNNING;
    for (const ifaddrs* i = interfaces; i; i = i->ifa_next) {
        // An interface may have no address at all, so the null test must come before the family is
        // read. Both flags are required: up without running does not count.
        if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK) ||
            (i->ifa_flags & kUpAndRunning) != kUpAndRunning)
            continue;
        int family = i->ifa_addr->sa_family;
        if (family == AF_INET || family == AF_INET6)
            return NetworkReachability::kViaLocalAreaNetwork;
    }
    return NetworkReachability::kNotReachable;
}

NetworkReachability detect_host_reachability() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0)
        return NetworkReachability::kNotReachable;
    NetworkReachability reachability = reachability_of(interfaces);
    // The list belongs to this function once getifaddrs succeeds; the result is a plain value, so
    // it can be freed first.
    freeifaddrs(interfaces);
    return reachability;
}

std::optional<int> parse_meminfo_total_mb(std::string_view meminfo) {
    constexpr std::string_view kKey = "MemTotal:";
    size_t at = meminfo.find(kKey);
    // The key must start a line, or "SwapMemTotal:"-like names would match.
    while (at != std::string_view::npos && at != 0 && meminfo[at - 1] != '\n')
        at = meminfo.find(kKey, at + 1);
    if (at == std::string_view::npos)
        return std::nullopt;
    std::string_view rest = meminfo.substr(at + kKey.size());
    size_t digits = rest.find_first_not_of(" \t");
    if (digits == std::string_view::npos)
        return std::nullopt;
    rest = rest.substr(digits);
    unsigned long long kilobytes = 0;
    auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), kilobytes);
    // What follows the number must begin with " kB": "MemTotal: 16384256 kB" gives 16384256 / 1024
    // = 16000, rounded down.
    std::string_view unit(end, static_cast<size_t>(rest.data() + rest.size() - end));
    if (error != std::errc() || !unit.starts_with(" kB"))
        return std::nullopt;
    unsigned long long megabytes = kilobytes / 1024;
    if (megabytes > static_cast<unsigned long long>(std::numeric_limits<int>::max()))
        return std::nullopt;
    return static_cast<int>(megabytes);
}

int host_memory_mb() {
    std::ifstream file("/proc/meminfo");
    // If the file cannot be opened the text is empty, parsing yields nothing, and the page count
    // below takes over.
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (auto megabytes = parse_meminfo_total_mb(text))
        return *megabytes;
    long pages = sysconf(_SC_PHYS_PAGES);
    long page_size = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || page_size <= 0)
        return 0;
    // Widening before the multiplication avoids overflow where long has 32 bits: 2097152 pages of
    // 4096 bytes make 8192 MB.
    return static_cast<int>(static_cast<long long>(pages) * page_size / (1024 * 1024));
}

std::string host_model_name() {
    utsname name{};
    if (uname(&name) != 0)
        return "unknown";
    return std::string(name.sysname) + " " + name.machine;
}

}  // namespace lakerace
