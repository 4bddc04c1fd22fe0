// A track trigger that freezes a computer car driving into it: its rigid body turns kinematic,
// so physics no longer moves it.
#pragma once

#include "platform/core/component.h"

namespace lakerace {

class StopRaceCar : public Component {
  protected:
    void on_trigger_enter(SceneObject& entering) override;
};

}  // namespace lakerace
