// A circuit for the computer drivers: its child objects are the waypoints, in order, and the
// loop closes from the last back to the first, which marks the start line.
#pragma once

#include "platform/core/component.h"
#include "platform/vehicle/circuit_route.h"

namespace lakerace {

class WaypointCircuit final : public Component {
  public:
    // The loop through the waypoints where they are now.
    CircuitRoute route() const;
};

}  // namespace lakerace
