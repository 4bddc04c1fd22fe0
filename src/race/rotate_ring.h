// Spins a collectible ring about its own forward axis at a steady rate of game time, so it
// stands still while the game is paused.
#pragma once

#include "platform/core/component.h"

namespace lakerace {

class RotateRing : public Component {
  public:
    static constexpr float kDegreesPerSecond = 50.0f;

  protected:
    void on_update() override;
};

}  // namespace lakerace
