// Where a banner sits on the screen, numbered as the ads SDK numbers its ad positions; content
// stores it by value or by name.
#pragma once

#include "platform/core/field_value.h"

namespace lakerace {

enum class AdAnchor : int {
    kTop = 0,          // top edge, horizontally centred
    kBottom = 1,       // bottom edge, horizontally centred
    kTopLeft = 2,      // top-left corner
    kTopRight = 3,     // top-right corner
    kBottomLeft = 4,   // bottom-left corner
    kBottomRight = 5,  // bottom-right corner
    kCenter = 6,       // centre of the screen
};

template <>
struct EnumTraits<AdAnchor> {
    static const EnumInfo& info();
};

}  // namespace lakerace
