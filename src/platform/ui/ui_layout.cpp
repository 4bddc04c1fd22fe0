/*
 * Turns anchors, offsets and sizes into window pixels. screen_rect takes one scale from the window
 * size, then rect_in climbs to the root object and places each layout inside its parent's finished
 * rectangle on the way back down. Nothing is cached, so a changed layout or window size counts
 * from the next call.
 */
#include "platform/ui/ui_layout.h"

#include <algorithm>

#include "platform/core/scene_object.h"

namespace lakerace {

namespace {

// The fraction across and down the rectangle of each anchor point.
struct AnchorPoint {
    float across;
    float down;
};

AnchorPoint anchor_point(UiAnchor anchor) {
    switch (anchor) {
        case UiAnchor::kTopLeft:
            return {0.0f, 0.0f};
        case UiAnchor::kTop:
            return {0.5f, 0.0f};
        case UiAnchor::kTopRight:
            return {1.0f, 0.0f};
        case UiAnchor::kLeft:
            return {0.0f, 0.5f};
        case UiAnchor::kCenter:
        case UiAnchor::kStretch:
            return {0.5f, 0.5f};
        case UiAnchor::kRight:
            return {1.0f, 0.5f};
        case UiAnchor::kBottomLeft:
            return {0.0f, 1.0f};
        case UiAnchor::kBottom:
            return {0.5f, 1.0f};
        case UiAnchor::kBottomRight:
            return {1.0f, 1.0f};
    }
    return {0.5f, 0.5f};
}

// The recursion ends at an object without a parent, which gets the window. An object without a
// UiLayout passes its parent's rectangle on unchanged.
PixelRect rect_in(const SceneObject& object, const PixelRect& window, float scale) {
    PixelRect parent = object.parent() ? rect_in(*object.parent(), window, scale) : window;
    const UiLayout* layout = object.get_component<UiLayout>();
    return layout ? layout->place(parent, scale) : parent;
}

}  // namespace

const EnumInfo& EnumTraits<UiAnchor>::info() {
    static const EnumInfo kInfo{"UiAnchor",
                                {{"TopLeft", 0},
                                 {"Top", 1},
                                 {"TopRight", 2},
                                 {"Left", 3},
                                 {"Center", 4},
                                 {"Right", 5},
                                 {"BottomLeft", 6},
                                 {"Bottom", 7},
                                 {"BottomRight", 8},
                                 {"Stretch", 9}}};
    return kInfo;
}

// The smaller ratio wins so that neither axis overflows: a 960x1080 window gives min(0.5, 1.0) =
// 0.5.
float UiLayout::reference_scale(int window_width, int window_height) {
    return std::min(static_cast<float>(window_width) / kReferenceWidth,
                    static_cast<float>(window_height) / kReferenceHeight);
}

PixelRect UiLayout::place(const PixelRect& parent, float scale) const {
    if (anchor == UiAnchor::kStretch)
        return parent;
    AnchorPoint point = anchor_point(anchor);
    float width = size[0] * scale;
    float height = size[1] * scale;
    // The same fractions pick the point on the parent and on the element. For kTopRight in a
    // 960x540 parent at the origin, with scale 0.5, offset {-20, 30} and size {200, 60}, the
    // anchor lands at (950, 15) and the 100x30 rectangle starts at (850, 15).
    float anchor_x = parent.x + point.across * parent.width + offset[0] * scale;
    float anchor_y = parent.y + point.down * parent.height + offset[1] * scale;
    return {anchor_x - point.across * width, anchor_y - point.down * height, width, height};
}

PixelRect screen_rect(const SceneObject& object, int window_width, int window_height) {
    PixelRect window{0.0f, 0.0f, static_cast<float>(window_width),
                     static_cast<float>(window_height)};
    return rect_in(object, window, UiLayout::reference_scale(window_width, window_height));
}

}  // namespace lakerace
