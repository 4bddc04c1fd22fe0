// A camera that circles a point slowly, looking at it: the menu's view of the lake. It moves its
// own object along a circle of `radius` at `height` above `center`, `speed` degrees a second
// (game time), starting at `startAngle`.
#pragma once

#include <array>

#include "platform/core/component.h"

namespace lakerace {

class OrbitCamera : public Component {
  public:
    std::array<float, 3> center{0.0f, 0.0f, 0.0f};
    float radius = 60.0f;     // m
    float height = 25.0f;     // m above the centre
    float speed = 4.0f;       // degrees a second
    float startAngle = 0.0f;  // degrees about +Y, 0 on the centre's -Z side
    float lookHeight = 0.0f;  // m above the centre it looks at

    // Puts the object where the orbit is after `seconds`, looking at the centre.
    void place(double seconds);

  protected:
    void on_start() override;
    void on_update() override;

  private:
    double elapsed_ = 0.0;
};

}  // namespace lakerace
