// Where a user-interface element sits in its parent's rectangle: one of nine points, or
// stretched over all of it.
#pragma once

#include "platform/core/field_value.h"

namespace lakerace {

enum class UiAnchor {
    kTopLeft,
    kTop,
    kTopRight,
    kLeft,
    kCenter,
    kRight,
    kBottomLeft,
    kBottom,
    kBottomRight,
    kStretch,
};

template <>
struct EnumTraits<UiAnchor> {
    static const EnumInfo& info();
};

}  // namespace lakerace
