// Placed on an object that is active while the native banner should be up: activating it shows
// the native banner at a bottom corner, deactivating it hides the native banner.
#pragma once

#include "platform/core/component.h"

namespace lakerace {

class NativeBanner : public Component {
  public:
    // The bottom-right corner; otherwise bottom-left.
    bool bottomright = false;

  protected:
    void on_activate() override;
    void on_deactivate() override;
};

}  // namespace lakerace
