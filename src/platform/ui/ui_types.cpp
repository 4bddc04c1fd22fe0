/*
 * Ties the names by which UI components, their fields and their operations are registered to the
 * C++ members behind them. The strings stand apart from the member names (fontSize for font_size,
 * onClick for on_click), so a member can be renamed here without changing the registered name.
 */
#include "platform/ui/ui_types.h"

#include "platform/core/type_registry.h"
#include "platform/ui/control_hint.h"
#include "platform/ui/default_focus.h"
#include "platform/ui/hidden_under_panels.h"
#include "platform/ui/pop_in.h"
#include "platform/ui/text_label.h"
#include "platform/ui/touch_pad.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_layout.h"

namespace lakerace {

// None of these types registers an "enabled" field, so in a script line that word means the
// component's own switch.
void register_ui_types(TypeRegistry& registry) {
    registry.add<UiLayout>("UiLayout")
        .field("anchor", &UiLayout::anchor)
        .field("offset", &UiLayout::offset)
        .field("size", &UiLayout::size);
    registry.add<TextLabel>("TextLabel")
        .field("text", &TextLabel::text)
        .field("fontSize", &TextLabel::font_size)
        .field("color", &TextLabel::color)
        .field("alignment", &TextLabel::alignment)
        .field("bold", &TextLabel::bold)
        .operation("SetText", &TextLabel::SetText);
    registry.add<UiImage>("UiImage")
        .field("sprite", &UiImage::sprite)
        .field("color", &UiImage::color)
        .field("fillAmount", &UiImage::fillAmount);
    // Listeners added through add_press_listener() are not registered; on_click is the one hook
    // exposed.
    registry.add<UiButton>("UiButton")
        .field("interactable", &UiButton::interactable)
        .field("onClick", &UiButton::on_click)
        .operation("Press", &UiButton::Press)
        .operation("SetInteractable", &UiButton::SetInteractable)
        .operation("SetEnabled", &UiButton::SetEnabled);
    // Has no fields, since its text comes from the bound keys.
    registry.add<ControlHint>("ControlHint");
    registry.add<DefaultFocus>("DefaultFocus").field("button", &DefaultFocus::button);
    // The captured look and start time stay unregistered because activation sets them.
    registry.add<PopIn>("PopIn")
        .field("seconds", &PopIn::seconds)
        .field("startScale", &PopIn::startScale);
    registry.add<TouchPad>("TouchPad").field("control", &TouchPad::control);
    registry.add<HiddenUnderPanels>("HiddenUnderPanels")
        .field("hidden", &HiddenUnderPanels::hidden)
        .field("panels", &HiddenUnderPanels::panels);
}

}  // namespace lakerace
