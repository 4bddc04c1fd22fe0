// How a computer driver deals with the cars around it: it follows a car ahead at a gap instead
// of pushing it, passes on the freer side when it is the faster (a stopped car included), and
// keeps a car's width from a car alongside. It races them too: close behind a car it brakes
// later into the bend to get by, in line behind one on a straight it gains in its slipstream,
// and with a car close behind it moves over to defend the inside of the next bend. Positions are
// along and across the road.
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
    float inside = 0.0f;       // the side of the next bend: 1 right, -1 left, 0 a straight
};

struct TrafficPlan {
    float offset = 0.0f;     // where across the road to drive
    float speed_cap = 1e9f;  // m/s it must not exceed
    bool attacking = false;  // close behind a slower car: braking late to pass it
    float tow = 1.0f;        // the factor a slipstream adds to its planned speed
};

TrafficPlan plan_through_traffic(const DriverView& me, const std::vector<NearbyCar>& cars);

// How a driver paces itself against the player's car: `catch_up`, a share of its pace of at most
// kMostCatchUp, it gives up when far ahead of the player and finds when far behind. Within racing
// distance of the player there is none, so it never holds a quicker player up or runs away.
constexpr float kMostCatchUp = 0.1f;

// The factor on its planned speed, `lead` m ahead of the player (negative when behind).
float pace_against_player(float lead, float catch_up);

}  // namespace lakerace
