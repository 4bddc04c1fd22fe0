#include "platform/ui/recording_gui_painter.h"

namespace lakerace {

RecordingGuiPainter::RecordingGuiPainter(const Time& time, int screen_width, int screen_height)
    : time_(time), screen_width_(screen_width), screen_height_(screen_height) {}

void RecordingGuiPainter::draw_texture(const TextureRef& texture, const PixelRect& rect) {
    // Only the latest pass is kept, so a long run holds a frame's draws and no more.
    if (time_.frame_count() != frame_) {
        frame_ = time_.frame_count();
        draws_.clear();
    }
    draws_.push_back({texture, rect});
}

void RecordingGuiPainter::set_screen_size(int width, int height) {
    screen_width_ = width;
    screen_height_ = height;
}

std::vector<RecordingGuiPainter::Draw> RecordingGuiPainter::last_pass() const {
    if (time_.frame_count() != frame_)
        return {};
    return draws_;
}

}  // namespace lakerace
