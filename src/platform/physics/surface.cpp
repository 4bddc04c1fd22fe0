#include "platform/physics/surface.h"

namespace lakerace {

SurfaceFeel surface_feel(Surface surface) {
    switch (surface) {
        case Surface::kRoad:
            return {1.0f, 0.0f};
        case Surface::kKerb:
            return {0.9f, 0.02f};
        // A car flat out on grass settles near half the speed the road allows it; sand and
        // water hold it much slower still.
        case Surface::kGrass:
            return {0.6f, 0.35f};
        case Surface::kSand:
            return {0.5f, 0.9f};
        case Surface::kWater:
            return {0.2f, 2.0f};
    }
    return {1.0f, 0.0f};
}

const EnumInfo& EnumTraits<Surface>::info() {
    static const EnumInfo kInfo{
        "Surface", {{"Road", 0}, {"Kerb", 1}, {"Grass", 2}, {"Sand", 3}, {"Water", 4}}};
    return kInfo;
}

}  // namespace lakerace
