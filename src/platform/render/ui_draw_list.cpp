/*
 * Walks the scenes' objects once and turns each running image or label into a flat record with its
 * rectangle, colour and look already worked out, so whoever draws the list need not look at the
 * components. The order of the walk is the order of the list, and later items are meant to cover
 * earlier ones. Button state is read here and ends up in an item's look, colour and font weight.
 */
#include "platform/render/ui_draw_list.h"

#include <algorithm>

#include "platform/core/scene_manager.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_layout.h"

namespace lakerace {

namespace {

UiDrawItem::Look button_look(const UiButton& button) {
    // Tested first, so a button that refuses presses looks disabled even if it also shows as
    // pressed.
    if (!button.accepts_presses())
        return UiDrawItem::Look::kDisabled;
    return button.shows_pressed() ? UiDrawItem::Look::kPressed : UiDrawItem::Look::kButton;
}

UiColor dimmed(UiColor color) {
    // Pure red has a grey of 0.3: its red goes from 1 to 0.51 and then, shaded, to 0.255, while
    // green and blue rise from 0 to 0.105.
    const float grey = 0.3f * color[0] + 0.59f * color[1] + 0.11f * color[2];
    for (int i = 0; i < 3; ++i)
        color[i] = (color[i] + (grey - color[i]) * kDimmedGrey) * kDimmedShade;
    color[3] *= kDimmedOpacity;
    return color;
}

// The button a label belongs to: on its own object or the one above.
const UiButton* labelled_button(const SceneObject& object) {
    if (const UiButton* own = object.get_component<UiButton>())
        return own;
    // Only one level up is searched; a label nested deeper gets neither the bold face nor the
    // dimming from its button.
    return object.parent() ? object.parent()->get_component<UiButton>() : nullptr;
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
        // Objects with nothing to show leave before their rectangle is worked out.
        if (!(image && image->is_running()) && !(label && label->is_running()))
            return;
        PixelRect rect = screen_rect(object, window_width, window_height);
        if (image && image->is_running()) {
            const UiButton* button = object.get_component<UiButton>();
            // An image without a button is a plain panel. kFocusRing is never chosen here.
            const UiDrawItem::Look look = button ? button_look(*button) : UiDrawItem::Look::kPanel;
            items.push_back(
                {.kind = UiDrawItem::Kind::kImage,
                 .look = look,
                 .rect = rect,
                 .color = look == UiDrawItem::Look::kDisabled ? dimmed(image->color) : image->color,
                 .sprite = image->sprite.path,
                 .fill = std::clamp(image->fillAmount, 0.0f, 1.0f),
                 .text = {}});
        }
        if (label && label->is_running() && !label->text.empty()) {
            const UiButton* button = labelled_button(object);
            UiColor color = label->color;
            // Only the opacity drops; the label keeps its hue, unlike the image, which `dimmed`
            // also greys and darkens.
            if (button && !button->accepts_presses())
                color[3] *= kDimmedOpacity;
            items.push_back({.kind = UiDrawItem::Kind::kText,
                             .rect = rect,
                             .color = color,
                             .sprite = {},
                             .text = label->text,
                             .font_pixels = static_cast<float>(label->font_size) * scale,
                             .alignment = label->alignment,
                             .bold = label->bold || button});
        }
    });
    return items;
}

}  // namespace lakerace
