// Marks a text as a hint on the controls: it shows only while the player's settings ask for
// control hints (always when no settings are provided, as headless).
#pragma once

#include "platform/core/component.h"

namespace lakerace {

class ControlHint : public Component {
  protected:
    void on_update() override;
};

}  // namespace lakerace
