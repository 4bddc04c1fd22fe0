// The pickup trigger of a collectible ring, on a child of the ring: the player's car collecting
// it raises the pickup effect request and removes the whole ring.
#pragma once

#include "platform/core/component.h"

namespace lakerace {

class RingCollect : public Component {
  protected:
    void on_trigger_enter(SceneObject& entering) override;
};

}  // namespace lakerace
