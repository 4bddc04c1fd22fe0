/*
 * Pairs each alignment's name with its number.
 */
#include "platform/ui/text_label.h"

namespace lakerace {

const EnumInfo& EnumTraits<TextAlignment>::info() {
    // The numbers follow the order of the enumerators, from kTopLeft as 0 to kBottomRight as 8, so
    // reordering TextAlignment means changing this table too.
    static const EnumInfo kInfo{"TextAlignment",
                                {{"TopLeft", 0},
                                 {"Top", 1},
                                 {"TopRight", 2},
                                 {"Left", 3},
                                 {"Center", 4},
                                 {"Right", 5},
                                 {"BottomLeft", 6},
                                 {"Bottom", 7},
                                 {"BottomRight", 8}}};
    return kInfo;
}

}  // namespace lakerace
