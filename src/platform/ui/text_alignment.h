// Where a label's text sits inside the label's rectangle.
#pragma once

#include "platform/core/field_value.h"

namespace lakerace {

enum class TextAlignment {
    kTopLeft,
    kTop,
    kTopRight,
    kLeft,
    kCenter,
    kRight,
    kBottomLeft,
    kBottom,
    kBottomRight,
};

template <>
struct EnumTraits<TextAlignment> {
    static const EnumInfo& info();
};

}  // namespace lakerace
