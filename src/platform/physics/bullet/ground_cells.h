// A grid of square cells laid over the ground in x and z, row by row along z, which the
// physics' ground look-ups file triangles in. Platform-internal.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace lakerace {

struct GroundCells {
    float min_x = 0.0f;
    float min_z = 0.0f;
    float size = 1.0f;
    int columns = 0;
    int rows = 0;

    // Cells `smallest` wide over the span from (low_x, low_z) to (high_x, high_z), wider where
    // the span would take more than `most` cells a side.
    static GroundCells spanning(float low_x, float low_z, float high_x, float high_z,
                                float smallest, int most) {
        GroundCells cells;
        const float widest = std::max(high_x - low_x, high_z - low_z);
        cells.size = std::max(smallest, widest / static_cast<float>(most));
        cells.columns = std::max(1, static_cast<int>(std::ceil((high_x - low_x) / cells.size)));
        cells.rows = std::max(1, static_cast<int>(std::ceil((high_z - low_z) / cells.size)));
        cells.min_x = low_x;
        cells.min_z = low_z;
        return cells;
    }

    size_t count() const { return static_cast<size_t>(columns) * static_cast<size_t>(rows); }
    // The column and row holding a point, the edge ones for a point beside the grid.
    int column_of(float x) const {
        return std::clamp(static_cast<int>((x - min_x) / size), 0, columns - 1);
    }
    int row_of(float z) const {
        return std::clamp(static_cast<int>((z - min_z) / size), 0, rows - 1);
    }
    size_t at(int row, int column) const { return static_cast<size_t>(row * columns + column); }
};

}  // namespace lakerace
