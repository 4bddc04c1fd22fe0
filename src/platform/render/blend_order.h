// The order of a frame's see-through draws (glass, smoke, sparks): back to front, so that each
// blends over what lies behind it, cut into runs of neighbours that one instanced draw covers.
// No GL.
#pragma once

#include <vector>

namespace lakerace {

// One see-through thing to draw: `item` of `batch` (draws of one batch can share an instanced
// call), `distance` from the camera.
struct BlendedDraw {
    const void* batch = nullptr;
    int item = 0;
    float distance = 0.0f;
};

// Neighbouring draws of one batch: `count` draws from `first` in the sorted list.
struct BlendedRun {
    const void* batch = nullptr;
    int first = 0;
    int count = 0;
};

// Sorts `draws` farthest first (equal distances keep their order) and returns their runs.
std::vector<BlendedRun> back_to_front(std::vector<BlendedDraw>& draws);

}  // namespace lakerace
