// Follows a car round a circuit and counts its completed laps. Distance is summed as the car
// moves, backwards as well as forwards, so reversing over the start line takes the lap away
// again and driving back over it counts nothing; only a new furthest lap counts. A car that
// takes the circuit just behind the start counts its first lap a full loop after crossing it.
#pragma once

#include "platform/vehicle/circuit_route.h"

namespace lakerace {

class CircuitProgress {
  public:
    // Starts following at `position` on `route`.
    void begin(const CircuitRoute& route, glm::vec3 position);
    // The car is at `position` now; returns the laps this move completed (normally 0 or 1).
    int update(const CircuitRoute& route, glm::vec3 position);

    // Where the car is along the loop, in [0, length).
    float distance() const { return distance_; }
    // Metres travelled round the loop, counted from the start line.
    float travelled() const { return travelled_; }

  private:
    float distance_ = 0.0f;
    float travelled_ = 0.0f;
    int furthest_lap_ = 0;
};

}  // namespace lakerace
