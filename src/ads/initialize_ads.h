// Placed in every scene that needs ads: its creation brings the advertising controller up, so
// the controller exists from the scene's first frame.
#pragma once

#include "platform/core/component.h"

namespace lakerace {

class InitializeAds : public Component {
  protected:
    void on_create() override;
};

}  // namespace lakerace
