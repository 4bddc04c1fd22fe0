/*
 * Lays out the settings as rows of buttons, finds which one a click or the focus is on, and
 * changes the settings through a single function, press(). The rows are rebuilt from the current
 * settings on each call, and drawing, clicks and focus share that one layout. Pressing a key row
 * changes nothing yet: it records the action as waiting, and the next usable key name given to
 * take_key() is stored for it. Open state, the waiting action and the focus are kept between
 * calls, and closing resets all three.
 */
#include "app/frontend/settings_screen.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/frontend/overlay_items.h"

namespace lakerace {

namespace {

using Action = SettingsScreen::Action;

constexpr float kVolumeStep = 0.1f;
constexpr float kTiltSensitivityStep = 0.25f;
constexpr UiColor kShade = {0.0f, 0.0f, 0.0f, 0.6f};
constexpr UiColor kCardColor = {0.03f, 0.1f, 0.13f, 0.97f};
constexpr UiColor kButtonColor = {0.07f, 0.45f, 0.5f, 1.0f};
constexpr UiColor kWaitingColor = {0.9f, 0.55f, 0.1f, 1.0f};

// Reference pixels from the screen's centre.
constexpr PixelRect kCard{-700.0f, -460.0f, 1400.0f, 920.0f};
constexpr PixelRect kTitle{-650.0f, -450.0f, 1300.0f, 100.0f};
constexpr float kFirstRow = -340.0f;
constexpr float kRowStep = 56.0f;
constexpr float kRowHeight = 52.0f;
// The gap of 4 stays fixed when rows are squeezed, so it is the buttons that get thinner.
constexpr float kRowGap = kRowStep - kRowHeight;
// The rows and the bottom buttons' band share the card below the title.
constexpr float kRowsSpan = 680.0f;
constexpr float kLabelLeft = -650.0f;
constexpr float kControlLeft = -100.0f;

// Rows closer together when there are more than the card holds at the usual spacing.
float row_step(size_t rows) {
    // Up to 12 rows fit at the usual 56. With key bindings there are 13, giving 680 / 13, about
    // 52.3; with tilt as well there are 15, giving about 45.3. The max keeps a count of zero from
    // dividing by zero.
    return std::min(kRowStep, kRowsSpan / static_cast<float>(std::max<size_t>(rows, 1)));
}

float row_top(int row, float step) {
    return kFirstRow + step * static_cast<float>(row);
}

std::string percent(float volume) {
    // Rounds to the nearest whole number, so a product that falls just short of one is not shown a
    // percent too low. It serves tilt sensitivity too, where 1.25 reads as 125%.
    return fmt::format("{}%", std::lround(volume * 100.0f));
}

// Points into the given bindings, so a write through the result changes them directly and it must
// not outlive them. Actions that are not key rows give null.
std::string* binding(KeyBindings& keys, Action action) {
    switch (action) {
        case Action::kAccelerate:
            return &keys.accelerate;
        case Action::kReverse:
            return &keys.reverse;
        case Action::kSteerLeft:
            return &keys.steer_left;
        case Action::kSteerRight:
            return &keys.steer_right;
        case Action::kBrake:
            return &keys.brake;
        case Action::kRescue:
            return &keys.rescue;
        default:
            return nullptr;
    }
}

// A row: its label and one button, or minus and plus buttons with the value between them.
std::string difficulty_label(Difficulty difficulty) {
    switch (difficulty) {
        case Difficulty::easy:
            return "Easy";
        case Difficulty::hard:
            return "Hard";
        default:
            return "Normal";
    }
}

struct Row {
    // Must point at text that lives on, such as a literal: buttons() keeps a view of it after the
    // rows are gone.
    const char* label;
    // Holds one or two entries. With two, the first is minus and the second plus, and buttons()
    // indexes them on that basis.
    std::vector<std::pair<Action, std::string>> controls;
    std::string value = {};
};

// The order here is the order down the screen. Seven rows are always present; tilt adds two and
// key bindings six, which is what row_step() has to make room for.
std::vector<Row> rows(const Settings& settings, SettingsScreen::Offered offered) {
    auto on_off = [](bool on) { return std::string(on ? "On" : "Off"); };
    std::vector<Row> found = {
        {"Music volume",
         {{Action::kMusicDown, "-"}, {Action::kMusicUp, "+"}},
         percent(settings.music_volume)},
        {"Effects volume",
         {{Action::kEffectsDown, "-"}, {Action::kEffectsUp, "+"}},
         percent(settings.effects_volume)},
        {"Graphics quality",
         {{Action::kQuality, settings.quality == GraphicsQuality::high ? "High" : "Low"}}},
        {"Fullscreen", {{Action::kFullscreen, on_off(settings.fullscreen)}}},
        {"Control hints", {{Action::kHints, on_off(settings.control_hints)}}},
        {"Stability assist", {{Action::kAssist, on_off(settings.stability_assist)}}},
        {"Difficulty", {{Action::kDifficulty, difficulty_label(settings.difficulty)}}},
    };
    if (offered.tilt) {
        found.push_back({"Tilt to steer", {{Action::kTilt, on_off(settings.tilt_steering)}}});
        found.push_back({"Tilt sensitivity",
                         {{Action::kTiltLess, "-"}, {Action::kTiltMore, "+"}},
                         percent(settings.tilt_sensitivity)});
    }
    if (offered.key_bindings) {
        const std::vector<Row> keys = {
            {"Accelerate", {{Action::kAccelerate, settings.keys.accelerate}}},
            {"Reverse", {{Action::kReverse, settings.keys.reverse}}},
            {"Steer left", {{Action::kSteerLeft, settings.keys.steer_left}}},
            {"Steer right", {{Action::kSteerRight, settings.keys.steer_right}}},
            {"Brake", {{Action::kBrake, settings.keys.brake}}},
            {"Rescue", {{Action::kRescue, settings.keys.rescue}}},
        };
        found.insert(found.end(), keys.begin(), keys.end());
    }
    return found;
}

}  // namespace

std::vector<SettingsScreen::Button> SettingsScreen::buttons(const Settings& settings, int width,
                                                            int height) const {
    std::vector<Button> found;
    const std::vector<Row> all = rows(settings, offered_);
    const float step = row_step(all.size());
    const float row_height = step - kRowGap;
    int index = 0;
    for (const Row& row : all) {
        const float top = row_top(index++, step);
        // Both kinds of row fill the same 400 pixels. Minus covers x from -100 to 0 and plus from
        // 200 to 300, leaving 0 to 200 for the value that overlay() draws; a single button covers
        // -100 to 300.
        if (row.controls.size() == 2) {
            // Minus, the value between, plus.
            found.push_back({row.controls[0].first,
                             centred({kControlLeft, top, 100.0f, row_height}, width, height),
                             row.controls[0].second, row.label});
            found.push_back(
                {row.controls[1].first,
                 centred({kControlLeft + 300.0f, top, 100.0f, row_height}, width, height),
                 row.controls[1].second, row.label});
        } else {
            found.push_back({row.controls[0].first,
                             centred({kControlLeft, top, 400.0f, row_height}, width, height),
                             row.controls[0].second, row.label});
        }
    }
    // After the loop the index equals the number of rows, so this is 20 below the last one. With
    // 13 rows that is -340 + 680 + 20 = 360, and the 80 high buttons end at 440, inside the card's
    // lower edge at 460.
    const float bottom = row_top(index, step) + 20.0f;
    if (offered_.key_bindings)
        found.push_back({Action::kResetKeys,
                         centred({-650.0f, bottom, 400.0f, 80.0f}, width, height), "Reset keys",
                         "Reset keys"});
    found.push_back(
        {Action::kClose, centred({250.0f, bottom, 400.0f, 80.0f}, width, height), "Back", "Back"});
    return found;
}

// Gives one target per button in the same order, so an index from the focus can be used on the
// button list. Because the table is static, an action keeps its address while the buttons are
// rebuilt, and the focus stays with it. Only the addresses matter, but the table needs as many
// entries as there are actions or the lookup runs past its end.
std::vector<FocusTarget> SettingsScreen::targets(const std::vector<Button>& buttons) const {
    // Each action is its own identity: the address of its entry in a table that lives on.
    static const Action kActions[] = {
        Action::kMusicDown,  Action::kMusicUp,    Action::kEffectsDown, Action::kEffectsUp,
        Action::kQuality,    Action::kFullscreen, Action::kHints,       Action::kAssist,
        Action::kDifficulty, Action::kAccelerate, Action::kReverse,     Action::kSteerLeft,
        Action::kSteerRight, Action::kBrake,      Action::kRescue,      Action::kResetKeys,
        Action::kClose,      Action::kTilt,       Action::kTiltLess,    Action::kTiltMore};
    std::vector<FocusTarget> found;
    for (const Button& button : buttons)
        found.push_back({&kActions[static_cast<int>(button.action)], button.rect});
    return found;
}

void SettingsScreen::press(Action action, Settings& settings) {
    auto step = [](float& volume, float by) {
        // Snaps to tenths so that repeated steps do not build up float error, then holds the
        // result within 0 and 1. A volume of 0.72 stepped up becomes 0.82 and is stored as 0.8;
        // one already at 1 stays there.
        volume = std::clamp(std::round((volume + by) * 10.0f) / 10.0f, 0.0f, 1.0f);
    };
    switch (action) {
        case Action::kMusicDown:
            return step(settings.music_volume, -kVolumeStep);
        case Action::kMusicUp:
            return step(settings.music_volume, kVolumeStep);
        case Action::kEffectsDown:
            return step(settings.effects_volume, -kVolumeStep);
        case Action::kEffectsUp:
            return step(settings.effects_volume, kVolumeStep);
        case Action::kQuality:
            settings.quality = settings.quality == GraphicsQuality::high ? GraphicsQuality::low
                                                                         : GraphicsQuality::high;
            return;
        case Action::kFullscreen:
            settings.fullscreen = !settings.fullscreen;
            return;
        case Action::kHints:
            settings.control_hints = !settings.control_hints;
            return;
        case Action::kAssist:
            settings.stability_assist = !settings.stability_assist;
            return;
        case Action::kTilt:
            settings.tilt_steering = !settings.tilt_steering;
            return;
        case Action::kTiltLess:
        case Action::kTiltMore:
            // No rounding is needed here, since a step of 0.25 is exact in binary.
            settings.tilt_sensitivity = std::clamp(
                settings.tilt_sensitivity +
                    (action == Action::kTiltMore ? kTiltSensitivityStep : -kTiltSensitivityStep),
                kTiltSensitivityMin, kTiltSensitivityMax);
            return;
        case Action::kDifficulty:
            // Easy, Normal, Hard and round again.
            settings.difficulty = settings.difficulty == Difficulty::easy     ? Difficulty::normal
                                  : settings.difficulty == Difficulty::normal ? Difficulty::hard
                                                                              : Difficulty::easy;
            return;
        case Action::kResetKeys:
            settings.keys = KeyBindings{};
            return;
        case Action::kClose:
            // Changes were made in place as they were pressed, so there is nothing to save or undo
            // here. Dropping the waiting action and the focus lets the screen open afresh next
            // time.
            open_ = false;
            binding_.reset();
            focus_.clear();
            return;
        default:
            // The six key actions are the ones that get here. A new action without its own case
            // would also end up waiting for a key. Pressing another key row while one waits moves
            // the wait to that row.
            binding_ = action;
            return;
    }
}

void SettingsScreen::handle(NavCommand command, Settings& settings, int width, int height) {
    // While a key is awaited, moves and presses are swallowed, so a key that is also a menu
    // command does not shift the focus or press a button while it is being bound.
    if (binding_) {
        // Escape gives up on binding; any other key is taken by take_key.
        if (command == NavCommand::kBack)
            binding_.reset();
        return;
    }
    if (command == NavCommand::kBack) {
        // Goes through press() so that back clears the same state as the Back button on screen.
        press(Action::kClose, settings);
        return;
    }
    const std::vector<Button> now = buttons(settings, width, height);
    const std::vector<FocusTarget> focusable = targets(now);
    if (command == NavCommand::kPress) {
        // With nothing focused a press does nothing.
        if (std::optional<size_t> on = focus_.focused(focusable))
            press(now[*on].action, settings);
        return;
    }
    const FocusMove moves[] = {FocusMove::kNext, FocusMove::kPrevious, FocusMove::kUp,
                               FocusMove::kDown, FocusMove::kLeft,     FocusMove::kRight};
    // Press and back have already returned, so the command is 0 to 5 and the table must follow the
    // order of NavCommand.
    focus_.move(focusable, moves[static_cast<int>(command)]);
}

void SettingsScreen::take_key(const std::string& key_name, Settings& settings) {
    // An empty name or Escape leaves the binding waiting; giving up is done by the back command in
    // handle().
    if (!binding_ || key_name.empty() || key_name == "Escape")
        return;
    if (std::string* key = binding(settings.keys, *binding_))
        *key = key_name;
    // Ends the wait, so later keys are not stored until a key row is pressed again.
    binding_.reset();
}

bool SettingsScreen::take_pointer(float x, float y, Settings& settings, int width, int height) {
    if (!open_)
        return false;
    for (const Button& button : buttons(settings, width, height)) {
        if (button.rect.contains(x, y)) {
            // The buttons were laid out before this press and may no longer match the settings, so
            // the search stops at the first hit.
            press(button.action, settings);
            break;
        }
    }
    // Clicks between the buttons or outside the card count as taken. So does the click that closes
    // the screen, which keeps it from also acting on what lies beneath.
    return true;
}

std::optional<PixelRect> SettingsScreen::rect_of(Action action, const Settings& settings, int width,
                                                 int height) const {
    const std::vector<Button> now = buttons(settings, width, height);
    auto found = std::find_if(now.begin(), now.end(),
                              [&](const Button& button) { return button.action == action; });
    if (found == now.end())
        return std::nullopt;
    return found->rect;
}

std::optional<PixelRect> SettingsScreen::rect_of(std::string_view label, size_t control,
                                                 const Settings& settings, int width,
                                                 int height) const {
    for (const Button& button : buttons(settings, width, height)) {
        // The count goes down only on buttons whose label matches, because && skips the second
        // test otherwise. For "Music volume" and control 1, minus lowers it from 1 to 0 and plus
        // then matches. Asking for more controls than the row has gives nothing.
        if (button.label == label && control-- == 0)
            return button.rect;
    }
    return std::nullopt;
}

std::optional<PixelRect> SettingsScreen::focus_rect(const Settings& settings, int width,
                                                    int height) const {
    const std::vector<Button> now = buttons(settings, width, height);
    if (std::optional<size_t> on = focus_.focused(targets(now)))
        return now[*on].rect;
    return std::nullopt;
}

std::vector<UiDrawItem> SettingsScreen::overlay(const Settings& settings, int width,
                                                int height) const {
    std::vector<UiDrawItem> items;
    if (!open_)
        return items;
    const float scale = UiLayout::reference_scale(width, height);
    items.push_back(
        overlay_rect({0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)}, kShade));
    items.push_back(overlay_rect(centred(kCard, width, height), kCardColor));
    UiDrawItem title = overlay_text(centred(kTitle, width, height), "Settings", 72 * scale);
    title.bold = true;
    items.push_back(title);
    const std::vector<Row> all = rows(settings, offered_);
    // The step and height are worked out as in buttons(), which keeps labels and values level with
    // their buttons. A change to the row layout has to be made in both.
    const float step = row_step(all.size());
    const float row_height = step - kRowGap;
    int index = 0;
    for (const Row& row : all) {
        const float top = row_top(index++, step);
        items.push_back(overlay_text(centred({kLabelLeft, top, 500.0f, row_height}, width, height),
                                     row.label, 36 * scale, kWhite, TextAlignment::kLeft));
        // Rows with a single button carry their state in the button's own text and leave the value
        // empty.
        if (!row.value.empty())
            items.push_back(overlay_text(
                centred({kControlLeft + 100.0f, top, 200.0f, row_height}, width, height), row.value,
                36 * scale));
    }
    const std::vector<Button> now = buttons(settings, width, height);
    const std::vector<FocusTarget> focusable = targets(now);
    const std::optional<size_t> focused = focus_.focused(focusable);
    for (size_t i = 0; i < now.size(); ++i) {
        const Button& button = now[i];
        // The awaited row's button changes colour and shows the prompt in place of its key name
        // until a key is taken or the wait is given up.
        const bool waiting = binding_ && *binding_ == button.action;
        add_overlay_button(items, button.rect, waiting ? kWaitingColor : kButtonColor,
                           waiting ? "Press a key" : button.text, 34 * scale,
                           button.action == Action::kClose ? "ui/back.png" : "");
        // An empty optional never equals an index, so no ring is drawn when nothing is focused.
        // The ring goes in straight after its own button.
        if (focused == i)
            items.push_back(overlay_focus_ring(button.rect));
    }
    return items;
}

}  // namespace lakerace
