/*
 * Walks the scene objects in order and turns each active one with a running image or label into
 * one or two draw items. The items copy their colours, paths and text, so they can be drawn
 * without going back to the components. Both items of an object share a single rectangle computed
 * for the given window size.
 */
#include "platform/render/ui_draw_list.h"

#include "platform/core/scene_manager.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_layout.h"

namespace lakerace {

namespace {

// Works on a copy, so the dimming does not pile up from frame to frame: a channel of 0.8 becomes
// 0.4 and an opacity of 1 becomes 0.6 each time.
UiColor image_color(const UiImage& image, const SceneObject& object) {
    UiColor color = image.color;
    const UiButton* button = object.get_component<UiButton>();
    if (button && !button->accepts_presses()) {
        for (int i = 0; i < 3; ++i)
            color[i] *= kDimmedShade;
        color[3] *= kDimmedOpacity;
    }
    return color;
}

}  // namespace

std::vector<UiDrawItem> build_ui_draw_list(const SceneManager& scenes, int window_width,
                                           int window_height) {
    std::vector<UiDrawItem> items;
    float scale = UiLayout::reference_scale(window_width, window_height);
    scenes.for_each_object([&](SceneObject& object) {
        if (!object.active_in_hierarchy())
            return;
        const UiImage* image = object.get_component<UiImage>();
        const TextLabel* label = object.get_component<TextLabel>();
        // Objects with nothing to show leave here, before any layout is worked out.
        if (!(image && image->is_running()) && !(label && label->is_running()))
            return;
        PixelRect rect = screen_rect(object, window_width, window_height);
        if (image && image->is_running())
            items.push_back({.kind = UiDrawItem::Kind::kImage,
                             .rect = rect,
                             .color = image_color(*image, object),
                             .sprite = image->sprite.path,
                             .text = {}});
        // Font sizes are scaled with the window: size 20 at a scale of 1.5 gives 30 pixels. Empty
        // text adds no item.
        if (label && label->is_running() && !label->text.empty())
            items.push_back({.kind = UiDrawItem::Kind::kText,
                             .rect = rect,
                             .color = label->color,
                             .sprite = {},
                             .text = label->text,
                             .font_pixels = static_cast<float>(label->font_size) * scale,
                             .alignment = label->alignment});
    });
    return items;
}

}  // namespace lakerace
