/*
 * Sorts see-through draws farthest first, then walks the sorted list once, growing the last run or
 * opening a new one.
 */
#include "platform/render/blend_order.h"

#include <algorithm>

namespace lakerace {

std::vector<BlendedRun> back_to_front(std::vector<BlendedDraw>& draws) {
    std::stable_sort(draws.begin(), draws.end(), [](const BlendedDraw& a, const BlendedDraw& b) {
        return a.distance > b.distance;
    });
    std::vector<BlendedRun> runs;
    for (int i = 0; i < static_cast<int>(draws.size()); ++i) {
        // Batches A, A, B, A give runs (A, 0, 2), (B, 2, 1), (A, 3, 1).
        if (runs.empty() || runs.back().batch != draws[i].batch)
            runs.push_back({draws[i].batch, i, 0});
        ++runs.back().count;
    }
    return runs;
}

}  // namespace lakerace
