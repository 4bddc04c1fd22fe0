#include "platform/vehicle/circuit_progress.h"

#include <cmath>

namespace lakerace {

namespace {

// How far along the loop from its last place a car is looked for: well beyond one step's
// travel, well short of where the loop might pass close to itself.
constexpr float kSearchWindow = 25.0f;

}  // namespace

void CircuitProgress::begin(const CircuitRoute& route, glm::vec3 position) {
    distance_ = route.nearest_distance(position);
    // Up to half a loop behind the start counts as still before it.
    travelled_ = route.difference(0.0f, distance_);
    furthest_lap_ = 0;
}

int CircuitProgress::update(const CircuitRoute& route, glm::vec3 position) {
    if (!route.valid())
        return 0;
    float now = route.nearest_distance(position, distance_, kSearchWindow);
    travelled_ += route.difference(distance_, now);
    distance_ = now;
    int lap = static_cast<int>(std::floor(travelled_ / route.length()));
    if (lap <= furthest_lap_)
        return 0;
    int completed = lap - furthest_lap_;
    furthest_lap_ = lap;
    return completed;
}

}  // namespace lakerace
