// What the user interface shows this frame, in drawing order: every active UiImage as a
// coloured or sprite rectangle and every active TextLabel as text, in window pixels.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/pixel_rect.h"
#include "platform/ui/text_alignment.h"
#include "platform/ui/ui_color.h"

namespace lakerace {

class SceneManager;

struct UiDrawItem {
    enum class Kind { kImage, kText };
    Kind kind = Kind::kImage;
    PixelRect rect;
    UiColor color = kWhite;
    std::string sprite;  // kImage: path under content/assets/, empty for a plain rectangle
    std::string text;    // kText
    float font_pixels = 0.0f;
    TextAlignment alignment = TextAlignment::kCenter;
};

// A button that refuses presses shows its image this much darker and more transparent.
inline constexpr float kDimmedShade = 0.5f;
inline constexpr float kDimmedOpacity = 0.6f;

// The active scene's elements, then the persistent scene's, parents before children; on one
// object the image comes before the text.
std::vector<UiDrawItem> build_ui_draw_list(const SceneManager& scenes, int window_width,
                                           int window_height);

}  // namespace lakerace
