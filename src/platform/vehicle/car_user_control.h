// Drives the car on its object from the player's input (the DriveInput service); with no input
// provided the car rolls to a stop.
#pragma once

#include "platform/vehicle/car_driver.h"

namespace lakerace {

class CarUserControl final : public CarDriver {
  public:
    void drive(CarController& car, double dt) override;
};

}  // namespace lakerace
