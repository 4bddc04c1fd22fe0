/*
 * Sorts the leaves of a quantized Bullet triangle tree into square cells over x and z, then finds
 * the triangles whose boxes a ray meets by reading the cells under it. build() checks the tree's
 * layout, copies its leaves and fills the cells; walk() gathers the ranks in the ray's cells and
 * puts each leaf through two box tests. A leaf's rank, its place in the tree's order, ties the
 * cells to the leaves and keeps the results in order. The tree is only pointed at, so it must
 * outlive the grid and stay unchanged after build().
 */
#include "platform/physics/bullet/leaf_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lakerace {

namespace {

// Cells this wide, unless the ground is so wide that it would take more than kMostCells a side.
constexpr float kCellSize = 4.0f;
constexpr int kMostCells = 256;

bool finite(const btVector3& v) {
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

}  // namespace

void LeafGrid::build(btQuantizedBvh& tree, size_t triangles) {
    *this = LeafGrid();
    // Each early return in this method leaves the grid empty, because leaves_ is set only in its
    // last statement.
    if (!tree.isQuantized() || triangles == 0)
        return;
    // The stackless tree is a binary tree laid out depth first: 2n - 1 nodes for n leaves, each
    // triangle a leaf once. A walk meets the leaves in that order.
    const QuantizedNodeArray& nodes = tree.getQuantizedNodeArray();
    // Three triangles make 5 nodes: 3 leaves and 2 inner nodes. Nodes in the array past this count
    // are not read.
    const size_t used = 2 * triangles - 1;
    if (static_cast<size_t>(nodes.size()) < used)
        return;
    // An index that is out of range or met twice ends the build, and the count after the loop
    // catches a missing one, so each triangle ends up with exactly one rank.
    std::vector<bool> seen(triangles, false);
    std::vector<btQuantizedBvhNode> leaves;
    leaves.reserve(triangles);
    for (size_t i = 0; i < used; ++i) {
        const btQuantizedBvhNode& node = nodes[static_cast<int>(i)];
        if (!node.isLeafNode())
            continue;
        const auto triangle = static_cast<size_t>(node.getTriangleIndex());
        if (triangle >= triangles || seen[triangle])
            return;
        seen[triangle] = true;
        leaves.push_back(node);
    }
    if (leaves.size() != triangles)
        return;

    float low_x = std::numeric_limits<float>::max();
    float low_z = low_x;
    float high_x = -low_x;
    float high_z = -low_x;
    for (const btQuantizedBvhNode& leaf : leaves) {
        const btVector3 low = tree.unQuantize(leaf.m_quantizedAabbMin);
        const btVector3 high = tree.unQuantize(leaf.m_quantizedAabbMax);
        low_x = std::min(low_x, low.x());
        low_z = std::min(low_z, low.z());
        high_x = std::max(high_x, high.x());
        high_z = std::max(high_z, high.z());
    }
    cells_ = GroundCells::spanning(low_x, low_z, high_x, high_z, kCellSize, kMostCells);
    // A ray's quantized box reaches up to two steps of the quantization beyond the ray; three
    // leave room for rounding.
    const unsigned short zero[3] = {0, 0, 0};
    const unsigned short one[3] = {1, 1, 1};
    // The length of one quantization step along each axis, in the tree's space: the distance
    // between neighbouring quantized points.
    const btVector3 step = tree.unQuantize(one) - tree.unQuantize(zero);
    reach_x_ = 3.0f * step.x();
    reach_z_ = 3.0f * step.z();

    // Each leaf goes in every cell its box covers, counted first, then filled in leaf order.
    auto cells_of = [&](const btQuantizedBvhNode& leaf, auto visit) {
        const btVector3 low = tree.unQuantize(leaf.m_quantizedAabbMin);
        const btVector3 high = tree.unQuantize(leaf.m_quantizedAabbMax);
        const int first_column = cells_.column_of(low.x());
        const int last_column = cells_.column_of(high.x());
        const int last_row = cells_.row_of(high.z());
        for (int row = cells_.row_of(low.z()); row <= last_row; ++row) {
            for (int column = first_column; column <= last_column; ++column)
                visit(cells_.at(row, column));
        }
    };
    const size_t cells = cells_.count();
    // Counts are stored one place late so that the running sum turns them into start offsets.
    // Cells with 2, 0 and 3 leaves first give 0, 2, 0, 3, then 0, 2, 2, 5: cell 1 starts and ends
    // at 2, so it is empty.
    cell_start_.assign(cells + 1, 0);
    for (const btQuantizedBvhNode& leaf : leaves)
        cells_of(leaf, [&](size_t cell) { ++cell_start_[cell + 1]; });
    for (size_t cell = 0; cell < cells; ++cell)
        cell_start_[cell + 1] += cell_start_[cell];
    cell_leaves_.resize(cell_start_[cells]);
    // The next free slot of each cell, starting at the cell's own offset; cell_start_ itself must
    // stay as it is for walk().
    std::vector<uint32_t> filled(cell_start_.begin(), cell_start_.end() - 1);
    // Ranks are handed out in rising order, which leaves every cell's list ascending. walk()
    // counts on this when a ray stays in one cell and skips the sort.
    for (size_t rank = 0; rank < leaves.size(); ++rank)
        cells_of(leaves[rank],
                 [&](size_t cell) { cell_leaves_[filled[cell]++] = static_cast<uint32_t>(rank); });
    tree_ = &tree;
    leaves_ = std::move(leaves);
}

// Needs a grid that is not empty, since it reads tree_ without a check. Hits are appended to
// `met`, so the caller clears it. The scratch list candidates_ is shared by all calls, so two
// threads must not walk one grid at once.
bool LeafGrid::walk(const btVector3& from, const btVector3& to, std::vector<int>& met) const {
    if (!finite(from) || !finite(to))
        return false;
    // The tree walk's own set-up for a ray (btQuantizedBvh::walkStacklessQuantizedTreeAgainstRay),
    // step for step, so its tests below give what they give there.
    btVector3 direction = to - from;
    direction.safeNormalize();
    // With a unit direction this is the ray's length, the farthest distance at which a box still
    // counts.
    const btScalar lambda_max = direction.dot(to - from);
    for (int axis = 0; axis < 3; ++axis) {
        // The box test multiplies by the inverse direction. A zero component gets a huge number in
        // place of a division by zero.
        direction[axis] = direction[axis] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT)
                                                           : btScalar(1.0) / direction[axis];
    }
    const unsigned int sign[3] = {direction[0] < 0.0, direction[1] < 0.0, direction[2] < 0.0};
    const btVector3 no_extent(0, 0, 0);
    btVector3 low = from;
    btVector3 high = from;
    low.setMin(to);
    high.setMax(to);
    low += no_extent;
    high += no_extent;
    unsigned short quantized_low[3];
    unsigned short quantized_high[3];
    // The last argument picks the rounding: 0 rounds the low corner down and 1 rounds the high
    // corner up, so the quantized box never shrinks below the ray's.
    tree_->quantizeWithClamp(quantized_low, low, 0);
    tree_->quantizeWithClamp(quantized_high, high, 1);

    // Clamped as floats: a ray far beside the ground must not overflow the cast.
    auto column_of = [&](float x) {
        return static_cast<int>(std::clamp((x - cells_.min_x) / cells_.size, 0.0f,
                                           static_cast<float>(cells_.columns - 1)));
    };
    auto row_of = [&](float z) {
        return static_cast<int>(std::clamp((z - cells_.min_z) / cells_.size, 0.0f,
                                           static_cast<float>(cells_.rows - 1)));
    };
    const int first_column = column_of(low.x() - reach_x_);
    const int last_column = column_of(high.x() + reach_x_);
    const int first_row = row_of(low.z() - reach_z_);
    const int last_row = row_of(high.z() + reach_z_);
    candidates_.clear();
    for (int row = first_row; row <= last_row; ++row) {
        for (int column = first_column; column <= last_column; ++column) {
            const size_t cell = cells_.at(row, column);
            candidates_.insert(candidates_.end(), cell_leaves_.begin() + cell_start_[cell],
                               cell_leaves_.begin() + cell_start_[cell + 1]);
        }
    }
    // A leaf that spans several cells is gathered once from each. Lists 2, 5 and 5, 7 become 2, 5,
    // 7, so no triangle is reported twice and the tree's order returns.
    if (first_row != last_row || first_column != last_column) {
        std::sort(candidates_.begin(), candidates_.end());
        candidates_.erase(std::unique(candidates_.begin(), candidates_.end()), candidates_.end());
    }
    for (uint32_t rank : candidates_) {
        const btQuantizedBvhNode& leaf = leaves_[rank];
        // The cheap whole-number test comes first; only leaves that pass it are turned back into
        // floats for the exact ray test.
        if (!testQuantizedAabbAgainstQuantizedAabb(
                quantized_low, quantized_high, leaf.m_quantizedAabbMin, leaf.m_quantizedAabbMax))
            continue;
        btVector3 bounds[2] = {tree_->unQuantize(leaf.m_quantizedAabbMin),
                               tree_->unQuantize(leaf.m_quantizedAabbMax)};
        bounds[0] -= no_extent;
        bounds[1] -= no_extent;
        btScalar param = 1.0;
        if (btRayAabb2(from, direction, sign, bounds, param, 0.0f, lambda_max))
            met.push_back(leaf.getTriangleIndex());
    }
    return true;
}

}  // namespace lakerace
