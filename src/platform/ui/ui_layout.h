// Places a user-interface element: an anchor in the parent's rectangle, an offset from it and a
// size, in pixels of a 1920x1080 reference screen, scaled to the real window. The parent is the
// nearest ancestor with a UiLayout, else the whole window; an object without a UiLayout fills
// its parent.
#pragma once

#include <array>

#include "platform/core/component.h"
#include "platform/ui/pixel_rect.h"
#include "platform/ui/ui_anchor.h"

namespace lakerace {

class SceneObject;

class UiLayout : public Component {
  public:
    static constexpr float kReferenceWidth = 1920.0f;
    static constexpr float kReferenceHeight = 1080.0f;

    // The scale from reference pixels to window pixels: the whole reference screen fits the
    // window, keeping its proportions.
    static float reference_scale(int window_width, int window_height);

    // The element's rectangle in `parent`. The element's own anchor point (its top-right
    // corner for kTopRight, say) sits on the parent's, moved by the offset (x right, y down);
    // kStretch fills the parent and ignores offset and size.
    PixelRect place(const PixelRect& parent, float scale) const;

    UiAnchor anchor = UiAnchor::kCenter;
    std::array<float, 2> offset{0.0f, 0.0f};
    std::array<float, 2> size{200.0f, 60.0f};
};

// The rectangle `object` covers in a window of the given size.
PixelRect screen_rect(const SceneObject& object, int window_width, int window_height);

}  // namespace lakerace
