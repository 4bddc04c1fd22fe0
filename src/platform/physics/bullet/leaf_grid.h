// A quantized triangle tree's leaves laid out on a grid across the ground (x and z), so a short
// ray reads the few leaves under it instead of walking the tree down from its root. The leaves
// keep the tree's order and pass the walk's own tests (the quantized boxes, then the ray against
// the box), so a ray meets exactly the triangles a walk of the tree meets, in the same order: the
// same nearest hit, tie for tie. Platform-internal.
#pragma once

#include <cstdint>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "platform/physics/bullet/ground_cells.h"

namespace lakerace {

class LeafGrid {
  public:
    // Lays out the leaves of `tree`, which holds `triangles` triangles; empty (nothing laid out)
    // when its nodes are not the quantized, stackless kind this reads.
    void build(btQuantizedBvh& tree, size_t triangles);
    bool empty() const { return leaves_.empty(); }

    // The triangles a walk of the tree with the ray from `from` to `to` (in the tree's space)
    // meets, in the order it meets them; false, with `met` untouched, for a ray the grid cannot
    // place (not finite).
    bool walk(const btVector3& from, const btVector3& to, std::vector<int>& met) const;

  private:
    const btQuantizedBvh* tree_ = nullptr;
    std::vector<btQuantizedBvhNode> leaves_;  // in the tree's order
    // The cells, row by row along z: cell c holds leaves cell_leaves_[cell_start_[c]] up to
    // cell_leaves_[cell_start_[c + 1]], ascending.
    std::vector<uint32_t> cell_start_;
    std::vector<uint32_t> cell_leaves_;
    GroundCells cells_;
    // How far beyond its box a ray's quantized box may reach: the quantized test passes leaves
    // this close to the ray.
    float reach_x_ = 0.0f;
    float reach_z_ = 0.0f;
    mutable std::vector<uint32_t> candidates_;
};

}  // namespace lakerace
