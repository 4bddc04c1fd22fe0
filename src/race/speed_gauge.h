// The speed bar under the speed read-out: its image fills from the left in step with the car's
// speed, full at the car's top speed.
#pragma once

#include "platform/core/component.h"
#include "platform/core/config_check.h"
#include "platform/core/handle.h"
#include "platform/vehicle/car_controller.h"

namespace lakerace {

class SpeedGauge : public Component {
  public:
    Handle<CarController> car;

  protected:
    void on_update() override;

  private:
    ConfigCheck config_{*this};
};

}  // namespace lakerace
