// How the device reaches the internet, numbered as the phone platforms number it.
#pragma once

namespace lakerace {

// Values outside these three can arrive from a platform that adds kinds later; callers treat
// them as not reachable.
enum class NetworkReachability : int {
    kNotReachable = 0,
    kViaCarrierDataNetwork = 1,
    kViaLocalAreaNetwork = 2,
};

}  // namespace lakerace
