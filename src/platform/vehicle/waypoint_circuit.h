// A circuit for the computer drivers: its child objects are the waypoints, in order, and the
// loop closes from the last back to the first, which marks the start line.
#pragma once

#include "platform/core/component.h"
#include "platform/vehicle/circuit_route.h"

namespace lakerace {

class WaypointCircuit final : public Component {
  public:
    // The road's width across the waypoints' line, m: room for a racing line and for passing.
    // 0 keeps the drivers on the line itself.
    float roadWidth = 0.0f;

    // The loop through the waypoints where they are now.
    CircuitRoute route() const;
};

}  // namespace lakerace
