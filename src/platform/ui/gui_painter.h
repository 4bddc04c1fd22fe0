// What a GUI pass draws through: the screen's size in whole pixels and textures stretched over
// screen rectangles. The frontend's renderer provides one as a service; tests and scripts use
// RecordingGuiPainter. Without one, GUI passes draw nothing.
#pragma once

#include "platform/core/asset_ref.h"
#include "platform/ui/pixel_rect.h"

namespace lakerace {

class GuiPainter {
  public:
    virtual ~GuiPainter() = default;

    virtual int screen_width() const = 0;
    virtual int screen_height() const = 0;
    // Draws `texture` stretched to fill `rect` (pixels, origin top-left, y down), over whatever
    // this pass drew before.
    virtual void draw_texture(const TextureRef& texture, const PixelRect& rect) = 0;
};

}  // namespace lakerace
