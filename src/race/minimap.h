// A map of the circuit in the HUD, seen from above as the game's cameras see the ground: +X to
// the right and +Z down (a camera looking along +Z has +X on its left), so the road turns on the
// map the way it turns on screen. A dot in each car's colour, ringed in dark, marks the player's
// car and each rival on show, the player's larger and last, on top. The map is the object's own
// image, covering the world rectangle `mapBounds` names ({"min": [x, z], "max": [x, z]}, a
// content file); without it the road is drawn as a loop of small marks from `circuit`'s
// waypoints. Marks and dots are child objects placed inside the object's rectangle.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/asset_ref.h"
#include "platform/core/component.h"
#include "platform/core/config_check.h"
#include "platform/core/handle.h"
#include "platform/ui/ui_color.h"
#include "platform/vehicle/waypoint_circuit.h"

namespace lakerace {

class UiLayout;

class Minimap : public Component {
  public:
    static constexpr int kRoadMarks = 64;

    Handle<WaypointCircuit> circuit;
    std::string mapBounds;
    Handle<SceneObject> playerCar;
    std::vector<Handle<SceneObject>> rivals;
    // The cars' dots: a sprite tinted with each car's colour (none: square dots).
    SpriteRef dotSprite;
    UiColor playerColor = {0.25f, 0.85f, 1.0f, 1.0f};
    // Element i for rivals[i]; a rival beyond the list is red.
    std::vector<UiColor> rivalColors;

    // Where a world position falls in the map, in reference pixels from its top-left corner.
    std::array<float, 2> map_point(glm::vec3 world) const;

  protected:
    void on_start() override;
    void on_update() override;

  private:
    // The world rectangle of `mapBounds`; nothing, after a warning, when it cannot be read.
    std::optional<std::pair<glm::vec2, glm::vec2>> read_bounds();
    void fit(glm::vec2 low, glm::vec2 high, float margin);
    SceneObject& add_mark(const std::string& name, float size, UiColor color);
    // A car's ringed dot: the ring, then the dot over it.
    void add_car_dot(const std::string& name, float size, UiColor color);
    void place(SceneObject& mark, glm::vec3 world) const;

    glm::vec2 min_{0.0f};
    float margin_ = 0.0f;
    float world_to_map_ = 0.0f;
    // Per car, the player's first: its ring and its dot.
    std::vector<std::pair<Handle<SceneObject>, Handle<SceneObject>>> car_dots_;
    ConfigCheck config_{*this};
};

}  // namespace lakerace
