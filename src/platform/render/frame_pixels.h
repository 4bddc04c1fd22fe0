// Reads back what the current GL framebuffer shows, for screenshots and the renderer's tests.
#pragma once

#include <vector>

namespace lakerace {

// width x height RGBA pixels, bottom row first (as GL gives them).
std::vector<unsigned char> read_frame_pixels(int width, int height);

}  // namespace lakerace
