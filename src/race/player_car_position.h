// Clears the player's place field when the race starts; the place itself is shown by the
// ranking's markers and label.
#pragma once

#include "platform/core/component.h"
#include "state/class_wide_fields.h"

namespace lakerace {

class PlayerCarPosition : public Component, public PlayerCarPositionFields {
  protected:
    void on_start() override { playerPosition = 0; }
};

}  // namespace lakerace
