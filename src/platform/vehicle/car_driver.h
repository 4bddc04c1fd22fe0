// A component that drives the car on its object: before every physics step the car asks each
// of its running drivers (the player's controls, the computer driver) for inputs.
#pragma once

#include "platform/core/component.h"

namespace lakerace {

class CarController;

class CarDriver : public Component {
  public:
    // Sets the car's inputs with `car.move(...)` for the step of `dt` seconds about to run.
    virtual void drive(CarController& car, double dt) = 0;
};

}  // namespace lakerace
