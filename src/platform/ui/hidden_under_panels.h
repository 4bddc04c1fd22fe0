// Hides what the game adds to a screen's controls (touch pads, a key hint) while any of a list
// of panels or banners is on show, so that none of it shows through them or takes a touch.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace lakerace {

class HiddenUnderPanels : public Component {
  public:
    std::vector<Handle<SceneObject>> hidden;
    std::vector<Handle<SceneObject>> panels;

  protected:
    void on_update() override;
};

}  // namespace lakerace
