// A GuiPainter that draws nothing and remembers what the latest GUI pass drew, for tests and
// the scenario runner ("which backdrop rectangles are on screen now").
#pragma once

#include <vector>

#include "platform/core/time.h"
#include "platform/ui/gui_painter.h"

namespace lakerace {

class RecordingGuiPainter final : public GuiPainter {
  public:
    struct Draw {
        TextureRef texture;
        PixelRect rect;
    };

    // Draws are stamped with `time`'s frame, which must outlive the painter.
    RecordingGuiPainter(const Time& time, int screen_width, int screen_height);

    int screen_width() const override { return screen_width_; }
    int screen_height() const override { return screen_height_; }
    void draw_texture(const TextureRef& texture, const PixelRect& rect) override;

    void set_screen_size(int width, int height);
    // What the GUI pass of the latest frame drew, in drawing order; empty when it drew nothing.
    std::vector<Draw> last_pass() const;

  private:
    const Time& time_;
    int screen_width_;
    int screen_height_;
    long frame_ = -1;  // the frame `draws_` belong to
    std::vector<Draw> draws_;
};

}  // namespace lakerace
