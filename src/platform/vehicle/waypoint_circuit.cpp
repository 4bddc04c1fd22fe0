/*
 * Builds a new route on each call from the live children's world positions, so moved waypoints
 * count next time.
 */
#include "platform/vehicle/waypoint_circuit.h"

#include "platform/core/scene_object.h"

namespace lakerace {

CircuitRoute WaypointCircuit::route() const {
    std::vector<glm::vec3> waypoints;
    for (SceneObject* child : object().live_children())
        waypoints.push_back(child->world_position());
    return CircuitRoute(waypoints);
}

}  // namespace lakerace
