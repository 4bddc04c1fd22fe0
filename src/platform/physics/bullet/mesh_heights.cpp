/*
 * Records the height range of a triangle mesh over each cell of a ground grid, and answers from it
 * whether a box is clear of the mesh. build() spans the grid over the vertices, then widens the
 * range of each cell that a triangle's bounds touch. clear_of() compares the box with the cells
 * under it. Its answer leans one way: true means no triangle's bounds are near, while false may
 * only mean that it cannot tell.
 */
#include "platform/physics/bullet/mesh_heights.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lakerace {

namespace {

// Cells this wide, unless the mesh is so wide that it would take more than kMostCells a side.
constexpr float kCellSize = 4.0f;
constexpr int kMostCells = 128;

}  // namespace

void MeshHeights::build(const std::vector<btScalar>& vertices, const std::vector<int>& indices) {
    *this = MeshHeights();
    if (indices.empty())
        return;
    constexpr float kFar = std::numeric_limits<float>::max();
    float low_x = kFar;
    float low_z = kFar;
    float high_x = -kFar;
    float high_z = -kFar;
    for (size_t i = 0; i + 2 < vertices.size(); i += 3) {
        low_x = std::min(low_x, vertices[i]);
        high_x = std::max(high_x, vertices[i]);
        low_z = std::min(low_z, vertices[i + 2]);
        high_z = std::max(high_z, vertices[i + 2]);
    }
    // An infinite coordinate cannot be laid out in cells. The grid stays empty, and clear_of()
    // then answers false for every box.
    if (!std::isfinite(low_x) || !std::isfinite(high_x) || !std::isfinite(low_z) ||
        !std::isfinite(high_z))
        return;
    cells_ = GroundCells::spanning(low_x, low_z, high_x, high_z, kCellSize, kMostCells);
    // Starting from an inverted range lets the first triangle set both ends, and a cell left this
    // way blocks no finite box.
    lowest_.assign(cells_.count(), std::numeric_limits<float>::infinity());
    highest_.assign(cells_.count(), -std::numeric_limits<float>::infinity());
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        float x0 = kFar, x1 = -kFar, y0 = kFar, y1 = -kFar, z0 = kFar, z1 = -kFar;
        for (size_t corner = 0; corner < 3; ++corner) {
            const size_t v = 3 * static_cast<size_t>(indices[t + corner]);
            x0 = std::min(x0, vertices[v]);
            x1 = std::max(x1, vertices[v]);
            y0 = std::min(y0, vertices[v + 1]);
            y1 = std::max(y1, vertices[v + 1]);
            z0 = std::min(z0, vertices[v + 2]);
            z1 = std::max(z1, vertices[v + 2]);
        }
        // The whole x and z bounds are marked, including cells the slanted triangle itself misses,
        // so the ranges err towards reporting something near.
        for (int row = cells_.row_of(z0); row <= cells_.row_of(z1); ++row) {
            for (int column = cells_.column_of(x0); column <= cells_.column_of(x1); ++column) {
                const size_t cell = cells_.at(row, column);
                lowest_[cell] = std::min(lowest_[cell], y0);
                highest_[cell] = std::max(highest_[cell], y1);
            }
        }
    }
}

bool MeshHeights::clear_of(const btVector3& low, const btVector3& high, float margin) const {
    if (empty())
        return false;
    // Box edges in units of cells: with min_x 0, cells 4 wide, a low x of 6 and a margin of 1, x0
    // is 1.25, which falls in column 1.
    const float x0 = (low.x() - margin - cells_.min_x) / cells_.size;
    const float x1 = (high.x() + margin - cells_.min_x) / cells_.size;
    const float z0 = (low.z() - margin - cells_.min_z) / cells_.size;
    const float z1 = (high.z() + margin - cells_.min_z) / cells_.size;
    if (!(x0 <= x1 && z0 <= z1))
        return false;  // not finite, or no box at all
    // Wholly beside the grid: beside every triangle.
    if (x1 < 0.0f || z1 < 0.0f || x0 >= static_cast<float>(cells_.columns) ||
        z0 >= static_cast<float>(cells_.rows))
        return true;
    // The box may hang over the grid's edge, so the range is cut to real cells before the cast.
    const int first_column = static_cast<int>(std::max(x0, 0.0f));
    const int last_column = static_cast<int>(std::min(x1, static_cast<float>(cells_.columns - 1)));
    const int first_row = static_cast<int>(std::max(z0, 0.0f));
    const int last_row = static_cast<int>(std::min(z1, static_cast<float>(cells_.rows - 1)));
    const float bottom = low.y() - margin;
    const float top = high.y() + margin;
    for (int row = first_row; row <= last_row; ++row) {
        for (int column = first_column; column <= last_column; ++column) {
            const size_t cell = cells_.at(row, column);
            // Two height ranges overlap when each starts no higher than the other ends; touching
            // counts as near.
            if (lowest_[cell] <= top && highest_[cell] >= bottom)
                return false;
        }
    }
    return true;
}

}  // namespace lakerace
