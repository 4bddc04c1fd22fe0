// Marks the button the keyboard and gamepad focus starts on while this object shows (a
// panel's first choice), so Enter or A answers at once without a Tab first.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/ui_button.h"

namespace lakerace {

class DefaultFocus : public Component {
  public:
    Handle<UiButton> button;
};

}  // namespace lakerace
