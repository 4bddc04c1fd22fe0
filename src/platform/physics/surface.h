// What a solid collider is made of, as a car's tyres feel it: the share of the tyres' grip it
// gives and how hard it drags a rolling car back.
#pragma once

#include "platform/core/field_value.h"

namespace lakerace {

enum class Surface {
    kRoad,
    kKerb,
    kGrass,
    kSand,
    kWater,
};

struct SurfaceFeel {
    float grip;     // share of the tyres' grip on the road
    float rolling;  // deceleration per m/s of speed (1/s) at full contact of all four wheels
};

SurfaceFeel surface_feel(Surface surface);

template <>
struct EnumTraits<Surface> {
    static const EnumInfo& info();
};

}  // namespace lakerace
