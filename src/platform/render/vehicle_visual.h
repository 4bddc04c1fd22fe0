// What the renderer draws of a vehicle, told by the component that drives it (the vehicle code
// derives from this): how fast it goes, how far its front wheels steer, how hard it brakes and
// what its wheels stand on, and where its body scrapes. The renderer rolls and steers the model's
// "wheel_*" nodes, lights the brake lights, throws up smoke, dust, spray and skid marks from the
// rear wheels and sparks from a scrape.
#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/physics/rigid_body.h"

namespace lakerace {

struct VehicleLook {
    float speed = 0.0f;  // m/s along `forward`, negative backwards
    float wheel_radius = 0.35f;
    float steer_radians = 0.0f;  // the front wheels, positive to the vehicle's right
    float brake = 0.0f;          // 0 to 1
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    // The body's velocity; none for a vehicle without a body.
    std::optional<glm::vec3> velocity;
    bool on_sand = false;
    bool on_grass = false;
    bool in_water = false;
    // Where its body rubs a wall or another car.
    std::optional<BodyScrape> scrape;
};

class VehicleVisual : public Component {
  public:
    virtual VehicleLook look() const = 0;
};

}  // namespace lakerace
