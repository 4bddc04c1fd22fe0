// The level panel's best times: under each unlocked level, the best race time and best lap the
// chosen garage car has set there ("Best 2:31.4  lap 0:47.3"), blank until it has one. Written
// each time the panel is shown.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/text_label.h"

namespace lakerace {

class LevelBests : public Component {
  public:
    // Element L-1 for level L.
    std::vector<Handle<TextLabel>> bestTexts;

  protected:
    void on_activate() override;
};

}  // namespace lakerace
