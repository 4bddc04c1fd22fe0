// How high a triangle mesh reaches across the ground: over each cell of a grid in x and z, the
// lowest and the highest point of the bounds of every triangle over it, in the mesh's own
// space. It tells a box well clear of every triangle's bounds, as a car's body is of the road
// while its wheels carry it, without reading the triangles. Platform-internal.
#pragma once

#include <vector>

#include <LinearMath/btVector3.h>

#include "platform/physics/bullet/ground_cells.h"

namespace lakerace {

class MeshHeights {
  public:
    // `vertices` holds x, y, z for each vertex, `indices` three vertices for each triangle.
    void build(const std::vector<btScalar>& vertices, const std::vector<int>& indices);
    bool empty() const { return lowest_.empty(); }

    // No triangle's bounds come within `margin` of the box from `low` to `high`.
    bool clear_of(const btVector3& low, const btVector3& high, float margin) const;

  private:
    GroundCells cells_;
    // Row by row along z; a cell no triangle covers reaches from +inf down to -inf.
    std::vector<float> lowest_;
    std::vector<float> highest_;
};

}  // namespace lakerace
