/*
 * Animates a label's size and opacity, and its backdrop's opacity, as a function of game time. The
 * first activation captures the resting look and each activation restarts the clock; updates then
 * recompute everything from that look and the age, so nothing accumulates between frames.
 */
#include "platform/ui/pop_in.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"

namespace lakerace {

void PopIn::on_activate() {
    TextLabel* label = object().get_component<TextLabel>();
    if (!label)
        return;
    // The label's own size and colour, taken once: later activations start from them again.
    if (!captured_) {
        base_size_ = label->font_size;
        base_color_ = label->color;
        if (const UiImage* backdrop = object().get_component<UiImage>())
            backdrop_color_ = backdrop->color;
        captured_ = true;
    }
    shown_at_ = engine().time().game_time();
    show(0.0);
}

void PopIn::on_update() {
    show(engine().time().game_time() - shown_at_);
}

void PopIn::show(double age) {
    TextLabel* label = object().get_component<TextLabel>();
    if (!label || !captured_)
        return;
    // Eases out: fast at first, settling on the label's size.
    double shrink = std::clamp(age / kShrinkSeconds, 0.0, 1.0);
    // With startScale 1.8, an age of 0.15 s gives 1 + 0.8 * 0.25 = 1.2, so a size of 50 shows as
    // 60.
    double scale = 1.0 + (startScale - 1.0) * (1.0 - shrink) * (1.0 - shrink);
    label->font_size = static_cast<int>(std::lround(base_size_ * scale));
    double fade_seconds = seconds * kFadeShare;
    // With seconds at 2 the fade takes 0.8 s: opacity holds at 1 until age 1.2 and is 0.5 at 1.6.
    // The floor avoids dividing by zero when seconds is 0.
    double opacity = std::clamp((seconds - age) / std::max(fade_seconds, 1e-6), 0.0, 1.0);
    label->color = base_color_;
    label->color[3] = static_cast<float>(base_color_[3] * opacity);
    if (UiImage* backdrop = object().get_component<UiImage>()) {
        backdrop->color = backdrop_color_;
        backdrop->color[3] = static_cast<float>(backdrop_color_[3] * opacity);
    }
}

}  // namespace lakerace
