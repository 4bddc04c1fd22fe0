// An on-screen driving control for touch screens: while a finger rests inside the object's
// rectangle, the frontend holds the control it names. It acts only while its object is on show.
#pragma once

#include "platform/core/component.h"
#include "platform/core/field_value.h"

namespace lakerace {

enum class TouchControl { kSteerLeft, kSteerRight, kAccelerate, kBrake };

template <>
struct EnumTraits<TouchControl> {
    static const EnumInfo& info();
};

class TouchPad : public Component {
  public:
    TouchControl control = TouchControl::kAccelerate;
};

}  // namespace lakerace
