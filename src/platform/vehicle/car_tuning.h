// One car's handling as content sets it. Shown, it puts its values on the CarController of its
// own object or, failing that, its parent's: the player's car carries one per garage car as
// children, and the one the race shows decides how the car drives.
#pragma once

#include "platform/core/component.h"

namespace lakerace {

class CarTuning final : public Component {
  public:
    float topSpeed = 30.0f;     // m/s
    float acceleration = 6.0f;  // m/s² at full throttle
    float braking = 12.0f;      // m/s² at full brake
    float grip = 2.5f;          // tyre friction, in g
    float mass = 1000.0f;       // kg

  protected:
    void on_activate() override;
};

}  // namespace lakerace
