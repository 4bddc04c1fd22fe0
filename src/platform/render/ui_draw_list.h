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
    // How a plain rectangle is shaped: a panel, a button standing out, a button just pressed
    // (sunk in), a button that refuses presses (flat), or a ring around the focused rectangle.
    enum class Look { kPanel, kButton, kPressed, kDisabled, kFocusRing };
    Kind kind = Kind::kImage;
    Look look = Look::kPanel;
    PixelRect rect;
    UiColor color = kWhite;
    std::string sprite;  // kImage: path under content/assets/, empty for a plain rectangle
    float fill = 1.0f;   // kImage: the share shown from the left
    std::string text;    // kText
    float font_pixels = 0.0f;
    TextAlignment alignment = TextAlignment::kCenter;
    bool bold = false;  // kText: set in the bold display face
};

// A button that refuses presses shows its image greyed (this share of the way to its grey),
// this much darker and more transparent, and its label this much more transparent.
inline constexpr float kDimmedGrey = 0.7f;
inline constexpr float kDimmedShade = 0.5f;
inline constexpr float kDimmedOpacity = 0.6f;

// The active scene's elements, then the persistent scene's, parents before children; on one
// object the image comes before the text. A button's label (text on the button's object or on
// a child of it) is set in the bold face and dims with it.
std::vector<UiDrawItem> build_ui_draw_list(const SceneManager& scenes, int window_width,
                                           int window_height);

}  // namespace lakerace
