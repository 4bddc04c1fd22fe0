// How a computer driver deals with the cars around it: it follows a car ahead at a gap instead
// of pushing it, passes on the freer side when it is the faster (a stopped car included), and
// keeps a car's width from a car alongside. Positions are along and across the road.
#pragma once

#include <vector>

namespace lakerace {

// Another car as a driver sees it.
struct NearbyCar {
    float gap = 0.0f;     // centre-line metres from this car to it, negative when behind
    float offset = 0.0f;  // m right of the centre line
    float speed = 0.0f;   // m/s along the road
};

// This driver's own state.
struct DriverView {
    float speed = 0.0f;        // m/s now
    float planned = 0.0f;      // m/s the speed plan asks for here
    float offset = 0.0f;       // m right of the centre line now
    float line_offset = 0.0f;  // the racing line's offset here
    float lane_limit = 0.0f;   // how far from the centre line either way it may drive
};

struct TrafficPlan {
    float offset = 0.0f;     // where across the road to drive
    float speed_cap = 1e9f;  // m/s it must not exceed
};

TrafficPlan plan_through_traffic(const DriverView& me, const std::vector<NearbyCar>& cars);

}  // namespace lakerace
