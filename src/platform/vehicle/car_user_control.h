// Drives the car on its object from the player's input (the DriveInput service); with no input
// provided the car rolls to a stop. While its gate object is hidden (the race's intro, a pause)
// it ignores the input and holds the handbrake, so nobody leaves the grid early. The car's
// stability assist follows the player's settings (on by default).
#pragma once

#include "platform/core/handle.h"
#include "platform/vehicle/car_driver.h"

namespace lakerace {

class SceneObject;

class CarUserControl final : public CarDriver {
  public:
    // The object that must be shown for the player to drive; none lets the player drive always.
    Handle<SceneObject> inputGate;

    void drive(CarController& car, double dt) override;
};

}  // namespace lakerace
