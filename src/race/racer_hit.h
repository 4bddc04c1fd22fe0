// A track trigger that throws a computer car into a spin: when one drives in, the car tagged
// exactly "Champion" turns sharply about its vertical axis, by an angle that grows with the
// frame's duration.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace lakerace {

class racerHit : public Component {
  public:
    // Degrees per second of game time of the turn, anticlockwise seen from above.
    static constexpr float kTurnRate = 1500.0f;

    // The car the last hit turned.
    Handle<SceneObject> playerobject;

  protected:
    void on_trigger_enter(SceneObject& entering) override;
};

}  // namespace lakerace
