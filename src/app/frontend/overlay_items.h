// What the window's own overlays (the quit confirmation, the settings screen, test ads) are
// drawn from: rectangles and texts for the UI renderer, placed in reference pixels about the
// screen's centre.
#pragma once

#include <string>
#include <vector>

#include "platform/render/ui_draw_list.h"
#include "platform/ui/ui_layout.h"

namespace lakerace {

inline UiDrawItem overlay_rect(const PixelRect& rect, UiColor color) {
    UiDrawItem item;
    item.rect = rect;
    item.color = color;
    return item;
}

inline UiDrawItem overlay_text(const PixelRect& rect, std::string words, float font_pixels,
                               UiColor color = kWhite,
                               TextAlignment alignment = TextAlignment::kCenter) {
    UiDrawItem item;
    item.kind = UiDrawItem::Kind::kText;
    item.rect = rect;
    item.text = std::move(words);
    item.font_pixels = font_pixels;
    item.color = color;
    item.alignment = alignment;
    return item;
}

// A button of an overlay: its face and its label in the bold face, as the scenes' buttons,
// with an icon (a sprite under the assets) before the label if it has one.
inline void add_overlay_button(std::vector<UiDrawItem>& items, const PixelRect& rect, UiColor color,
                               std::string words, float font_pixels, std::string icon = {}) {
    UiDrawItem face = overlay_rect(rect, color);
    face.look = UiDrawItem::Look::kButton;
    items.push_back(face);
    PixelRect room = rect;
    if (!icon.empty()) {
        const float side = rect.height * 0.62f;
        const float margin = rect.height * 0.25f;
        UiDrawItem picture = overlay_rect(
            {rect.x + margin, rect.y + (rect.height - side) / 2.0f, side, side}, kWhite);
        picture.sprite = std::move(icon);
        items.push_back(std::move(picture));
        room.x += side + margin;
        room.width -= side + margin;
    }
    UiDrawItem label = overlay_text(room, std::move(words), font_pixels);
    label.bold = true;
    items.push_back(std::move(label));
}

// The ring round what the keys' and the pad's focus is on.
inline UiDrawItem overlay_focus_ring(const PixelRect& rect) {
    UiDrawItem ring = overlay_rect(rect, {1.0f, 0.85f, 0.1f, 1.0f});
    ring.look = UiDrawItem::Look::kFocusRing;
    return ring;
}

// `part`, given in reference pixels from the screen's centre, on a `width` x `height` window.
inline PixelRect centred(const PixelRect& part, int width, int height) {
    const float scale = UiLayout::reference_scale(width, height);
    return {width / 2.0f + part.x * scale, height / 2.0f + part.y * scale, part.width * scale,
            part.height * scale};
}

}  // namespace lakerace
