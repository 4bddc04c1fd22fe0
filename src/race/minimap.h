// A map of the circuit in the HUD: the road drawn as a loop of small marks from `circuit`'s
// waypoints, seen from above with +X to the right and +Z up, and a dot for the player's car and
// each rival on show. The marks and dots are child objects it places inside its own rectangle.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/ui_color.h"
#include "platform/vehicle/waypoint_circuit.h"
#include "state/config_check.h"

namespace lakerace {

class UiLayout;

class Minimap : public Component {
  public:
    static constexpr int kRoadMarks = 64;

    Handle<WaypointCircuit> circuit;
    Handle<SceneObject> playerCar;
    std::vector<Handle<SceneObject>> rivals;

    // Where a world position falls in the map, in reference pixels from its top-left corner.
    std::array<float, 2> map_point(glm::vec3 world) const;

  protected:
    void on_start() override;
    void on_update() override;

  private:
    SceneObject& add_mark(const std::string& name, float size, UiColor color);
    void place(SceneObject& mark, glm::vec3 world) const;

    glm::vec2 min_{0.0f};
    float world_to_map_ = 0.0f;
    std::vector<Handle<SceneObject>> car_dots_;
    ConfigCheck config_{*this};
};

}  // namespace lakerace
