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

// How a driver paces itself against the player's car, each as a share of its pace, at most
// kMostPaceAgainstPlayer: `catch_up` it gives up when far ahead of the player and finds when far
// behind (a rubber band), `reaction` it finds while the player is close, ahead or behind.
struct PlayerPacing {
    float catch_up = 0.0f;
    float reaction = 0.0f;
};
constexpr float kMostPaceAgainstPlayer = 0.1f;

// The factor on its planned speed, `lead` m ahead of the player (negative when behind).
float pace_against_player(float lead, const PlayerPacing& pacing);

}  // namespace lakerace
