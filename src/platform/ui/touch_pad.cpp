#include "platform/ui/touch_pad.h"

namespace lakerace {

const EnumInfo& EnumTraits<TouchControl>::info() {
    static const EnumInfo kInfo{
        "TouchControl", {{"SteerLeft", 0}, {"SteerRight", 1}, {"Accelerate", 2}, {"Brake", 3}}};
    return kInfo;
}

}  // namespace lakerace
