// Marks a text as a hint on the controls: it shows only while the player's settings ask for
// control hints (always when no settings are provided, as headless).
#pragma once

#include "platform/core/component.h"

namespace lakerace {

class ControlHint : public Component {
  protected:
    // Also on activation, so a hint switched off never shows for the frame its object appears.
    void on_activate() override { follow_settings(); }
    void on_update() override { follow_settings(); }

  private:
    void follow_settings();
};

}  // namespace lakerace
