/*
 * Tests the two host probes on made-up input, so the results do not depend on the machine:
 * reachability from a linked list of network interfaces, and total memory from text in the format
 * of /proc/meminfo. InterfaceList collects entries first and links them only when head() is
 * called. Each table row then goes through the function under test and is compared with one
 * expected value.
 */
#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/device/host_info.h"

namespace lakerace {
namespace {

// Interfaces as getifaddrs lists them: one entry per address, linked in order.
class InterfaceList {
  public:
    // AF_UNSPEC stands for an entry with no address, which getifaddrs reports as a null ifa_addr.
    // Both vectors grow together, so index i names the same interface in each.
    void add(const char* name, unsigned flags, int family) {
        // Growing a vector may move its elements, so no pointer between entries is stored here.
        entries_.push_back({});
        addresses_.push_back({});
        Entry& entry = entries_.back();
        entry.name = name;
        entry.node.ifa_flags = flags;
        if (family != AF_UNSPEC) {
            addresses_.back().ss_family = static_cast<sa_family_t>(family);
            entry.has_address = true;
        }
    }
    // Sets all the pointers afresh once the entries are in place. The list belongs to this object
    // and is valid until the next add() or until the object is destroyed; with no entries it is
    // null, as an empty list is.
    const ifaddrs* head() {
        for (size_t i = 0; i < entries_.size(); ++i) {
            ifaddrs& node = entries_[i].node;
            node.ifa_name = entries_[i].name.data();
            node.ifa_addr =
                entries_[i].has_address ? reinterpret_cast<sockaddr*>(&addresses_[i]) : nullptr;
            node.ifa_next = i + 1 < entries_.size() ? &entries_[i + 1].node : nullptr;
        }
        return entries_.empty() ? nullptr : &entries_.front().node;
    }

  private:
    struct Entry {
        std::string name;
        ifaddrs node{};
        bool has_address = false;
    };
    std::vector<Entry> entries_;
    // sockaddr_storage is large enough and suitably aligned for an address of whichever family a
    // case uses.
    std::vector<sockaddr_storage> addresses_;
};

// Both flags are needed for a usable link: the unplugged case has only IFF_UP and the down case
// only IFF_RUNNING, and neither counts.
constexpr unsigned kUp = IFF_UP | IFF_RUNNING;

TEST(HostReachability, OnlyARunningNonLoopbackInterfaceWithAnIpAddressCountsAsALocalNetwork) {
    struct Case {
        const char* what;
        std::vector<std::tuple<const char*, unsigned, int>> interfaces;
        NetworkReachability expected;
    };
    // AF_PACKET is a link-layer address, so an interface that is up with only that has no IP yet.
    // In the "IPv4 after loopback" row the match is the last entry, so the search must go past
    // those that do not qualify.
    const std::vector<Case> cases = {
        {"no interfaces", {}, NetworkReachability::kNotReachable},
        {"loopback only",
         {{"lo", kUp | IFF_LOOPBACK, AF_INET}, {"lo", kUp | IFF_LOOPBACK, AF_INET6}},
         NetworkReachability::kNotReachable},
        {"cable unplugged (up, not running)",
         {{"eth0", IFF_UP, AF_INET}},
         NetworkReachability::kNotReachable},
        {"interface down", {{"eth0", IFF_RUNNING, AF_INET}}, NetworkReachability::kNotReachable},
        {"link without an IP address",
         {{"eth0", kUp, AF_PACKET}, {"wlan0", kUp, AF_UNSPEC}},
         NetworkReachability::kNotReachable},
        {"IPv4 after loopback",
         {{"lo", kUp | IFF_LOOPBACK, AF_INET}, {"eth0", kUp, AF_PACKET}, {"eth0", kUp, AF_INET}},
         NetworkReachability::kViaLocalAreaNetwork},
        {"IPv6 only", {{"wlan0", kUp, AF_INET6}}, NetworkReachability::kViaLocalAreaNetwork},
    };
    for (const Case& c : cases) {
        InterfaceList list;
        for (const auto& [name, flags, family] : c.interfaces)
            list.add(name, flags, family);
        EXPECT_EQ(reachability_of(list.head()), c.expected) << c.what;
    }
}

TEST(HostMemory, MemTotalLineIsReadInWholeMegabytes) {
    struct Case {
        const char* meminfo;
        std::optional<int> expected;
    };
    // Kilobytes are divided by 1024 and rounded down: 16318480 gives 15936, and 614399, one short
    // of 600 MB, gives 599. The label must start its line, so LowMemTotal does not match. A
    // missing unit, a non-number or a number too large yields nothing instead of a wrong size.
    const std::vector<Case> cases = {
        {"MemTotal:       16318480 kB\nMemFree:         1234 kB\n", 15936},
        {"SwapTotal:  999 kB\nMemTotal:\t524288 kB\n", 512},
        {"MemTotal:         614399 kB\n", 599},
        {"MemFree:         1234 kB\n", std::nullopt},
        {"LowMemTotal: 2048 kB\n", std::nullopt},
        {"MemTotal: lots kB\n", std::nullopt},
        {"MemTotal: 2048\n", std::nullopt},
        {"MemTotal: 99999999999999999999 kB\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parse_meminfo_total_mb(c.meminfo), c.expected) << c.meminfo;
}

}  // namespace
}  // namespace lakerace
