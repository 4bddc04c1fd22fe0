// The GuiPainter of the game window: the GUI pass's textures are kept in drawing order and
// drawn over the user interface once the frame is done, at the window's size.
#pragma once

#include <vector>

#include "platform/ui/gui_painter.h"

namespace lakerace {

class WindowGuiPainter final : public GuiPainter {
  public:
    struct Draw {
        TextureRef texture;
        PixelRect rect;
    };

    int screen_width() const override { return width_; }
    int screen_height() const override { return height_; }
    void draw_texture(const TextureRef& texture, const PixelRect& rect) override;

    // Starts a frame's GUI pass for a window of this size, forgetting the last one's draws.
    void begin_frame(int width, int height);
    const std::vector<Draw>& draws() const { return draws_; }

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Draw> draws_;
};

}  // namespace lakerace
