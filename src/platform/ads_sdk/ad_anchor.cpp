/*
 * Supplies the names and numbers by which content refers to an `AdAnchor`. The table is written by
 * hand, so a change to the enum must be repeated here.
 */
#include "platform/ads_sdk/ad_anchor.h"

namespace lakerace {

const EnumInfo& EnumTraits<AdAnchor>::info() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const EnumInfo kInfo{"AdAnchor",
                                {{"Top", 0},
                                 {"Bottom", 1},
                                 {"TopLeft", 2},
                                 {"TopRight", 3},
                                 {"BottomLeft", 4},
                                 {"BottomRight", 5},
                                 {"Center", 6}}};
    return kInfo;
}

}  // namespace lakerace
