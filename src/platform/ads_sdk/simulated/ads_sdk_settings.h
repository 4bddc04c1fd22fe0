// How the simulated ads SDK behaves: screen density, latencies, how often live ad units fill,
// what an impression pays, how long a rewarded ad must be watched, and its clock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/status.h"

namespace lakerace {

struct AdsSdkSettings {
    // Screen pixels per density-independent pixel (3 on a 1080 x 1920 phone).
    double density = 1.0;
    // Seconds from initialize() to its completion report.
    double initialization_latency = 0.25;
    // Seconds from a load to its "loaded" or "failed to load" event.
    double load_latency = 0.5;
    // Share of loads that fill, for ad units other than the network's test units (which
    // always fill); drawn from a generator seeded with `seed`, so a run repeats exactly.
    double fill_rate = 0.8;
    std::uint64_t seed = 1;
    // What each impression pays, reported by the "paid" event.
    std::string paid_currency_code = "USD";
    std::int64_t paid_value = 1500;
    // Seconds a rewarded ad must be on screen before the player earns `reward_amount`.
    double reward_after = 5.0;
    double reward_amount = 1.0;
    // Headless runs: full-screen ads close by themselves this many seconds after they open,
    // as if the player closed them. Unset, only the player closes them.
    std::optional<double> auto_close_after;
    // The SDK's clock moves only through AdsSdkTestControl::advance (tests and scripts);
    // otherwise it is the steady clock.
    bool manual_clock = false;
    // The SDK's events run on a thread of its own; off, they run when the frame loop calls
    // SimulatedAdsSdk::pump() (a web page without shared memory has one thread).
    bool own_thread = true;

    // Says which value is out of range, if any.
    Status validate() const;
};

}  // namespace lakerace
