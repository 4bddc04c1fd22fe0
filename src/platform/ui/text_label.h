// A user-interface text: the string shown, its font size in reference pixels, its colour, where
// it sits in the label's rectangle (the object's UiLayout) and whether it is set in the bold
// display face (numbers, titles, banners).
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/ui/text_alignment.h"
#include "platform/ui/ui_color.h"

namespace lakerace {

class TextLabel : public Component {
  public:
    // For event hooks: content can bind a button to set a label's text.
    void SetText(const std::string& value) { text = value; }

    std::string text;
    int font_size = 32;
    UiColor color = kWhite;
    TextAlignment alignment = TextAlignment::kCenter;
    bool bold = false;
};

}  // namespace lakerace
