/*
 * Records the GUI pass's textures for one frame and empties the record when the next begins.
 */
#include "app/frontend/window_gui_painter.h"

namespace lakerace {

void WindowGuiPainter::draw_texture(const TextureRef& texture, const PixelRect& rect) {
    draws_.push_back({texture, rect});
}

void WindowGuiPainter::begin_frame(int width, int height) {
    width_ = width;
    height_ = height;
    draws_.clear();
}

}  // namespace lakerace
