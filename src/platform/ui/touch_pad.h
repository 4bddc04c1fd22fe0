// An on-screen driving control for touch screens: while a finger rests inside the object's
// rectangle, the frontend holds the control it names. It acts only while its object is on show,
// and is drawn (its image and children) only once the screen has been touched, where the
// frontend says so through a TouchScreen service.
#pragma once

#include "platform/core/component.h"
#include "platform/core/field_value.h"

namespace lakerace {

enum class TouchControl { kSteerLeft, kSteerRight, kAccelerate, kBrake };

template <>
struct EnumTraits<TouchControl> {
    static const EnumInfo& info();
};

// Provided by a frontend that can tell: whether the player has touched the screen yet. Without
// it, touch pads always show.
struct TouchScreen {
    bool touched = false;
};

class TouchPad : public Component {
  public:
    TouchControl control = TouchControl::kAccelerate;

  protected:
    void on_update() override;
};

}  // namespace lakerace
