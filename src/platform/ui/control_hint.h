// Marks a text as a hint on the controls: it (and the backdrop image on its object) shows only
// while the player's settings ask for control hints and the player has not touched the screen
// (a touch player drives with the pads), and names the keys bound now (with no settings
// provided, as headless, the text stays as written and always shows).
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/settings.h"

namespace lakerace {

// The hint for `keys`, e.g. "Left/Right steer, Up drives, Space brakes".
std::string key_hint(const KeyBindings& keys);

class ControlHint : public Component {
  protected:
    // Also on activation, so a hint switched off never shows for the frame its object appears.
    void on_activate() override { follow_settings(); }
    void on_update() override { follow_settings(); }

  private:
    void follow_settings();
};

}  // namespace lakerace
