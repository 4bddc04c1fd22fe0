/*
 * Waits for the GPU to finish drawing, then copies the framebuffer into client memory.
 */
#include "platform/render/frame_pixels.h"

#include <cstddef>

#include <GLES3/gl3.h>

namespace lakerace {

std::vector<unsigned char> read_frame_pixels(int width, int height) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) *
                                      static_cast<std::size_t>(height) * 4);
    glFinish();
    // Rows come without padding, matching the vector's size.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

}  // namespace lakerace
