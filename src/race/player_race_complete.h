// The finish trigger: the player's car entering it raises the finish signal `gameOver`, which
// the race controller turns into the win in its next frame step.
#pragma once

#include "platform/core/component.h"

namespace lakerace {

class PlayerRaceComplete : public Component {
  protected:
    void on_trigger_enter(SceneObject& entering) override;
};

}  // namespace lakerace
