// The settings screen, drawn over the menu or the paused race: music and effects volume,
// graphics quality, fullscreen, control hints, tilt steering and its sensitivity where the device
// can tilt, and the driving and rescue keys where there is a keyboard (press a key to bind it, or
// reset them all), worked with the mouse, touch, keyboard or gamepad. It changes the
// Settings service in place; the window saves and applies what changed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/frontend/focus_navigation.h"
#include "app/frontend/screen_navigation.h"
#include "platform/core/settings.h"
#include "platform/render/ui_draw_list.h"

namespace lakerace {

class SettingsScreen {
  public:
    // One thing on the screen that can be pressed.
    enum class Action {
        kMusicDown,
        kMusicUp,
        kEffectsDown,
        kEffectsUp,
        kQuality,
        kFullscreen,
        kHints,
        kAssist,
        kDifficulty,
        kAccelerate,
        kReverse,
        kSteerLeft,
        kSteerRight,
        kBrake,
        kRescue,
        kResetKeys,
        kClose,
        kTilt,
        kTiltLess,
        kTiltMore
    };
    // The rows that depend on the device: key bindings where there is a keyboard, tilt
    // steering where the device reports its orientation.
    struct Offered {
        bool key_bindings = true;
        bool tilt = false;
    };

    void offer(Offered offered) { offered_ = offered; }
    Offered offered() const { return offered_; }

    void open() { open_ = true; }
    bool is_open() const { return open_; }
    // The key binding waiting for its key, if any.
    bool waiting_for_key() const { return binding_.has_value(); }

    void handle(NavCommand command, Settings& settings, int width, int height);
    // A key pressed while a binding waits for one (SDL's name for it).
    void take_key(const std::string& key_name, Settings& settings);
    // A click or touch; true when the screen took it (it takes every one while open).
    bool take_pointer(float x, float y, Settings& settings, int width, int height);
    std::vector<UiDrawItem> overlay(const Settings& settings, int width, int height) const;
    // Where `action`'s button is drawn (nothing when its row is not offered), and where the
    // focus highlight is (if on a button).
    std::optional<PixelRect> rect_of(Action action, const Settings& settings, int width,
                                     int height) const;
    // Where the `control`th button (0: the only one, or minus; 1: plus) of the row labelled
    // `label` is drawn; the buttons under the rows go by their own text ("Reset keys", "Back").
    std::optional<PixelRect> rect_of(std::string_view label, size_t control,
                                     const Settings& settings, int width, int height) const;
    std::optional<PixelRect> focus_rect(const Settings& settings, int width, int height) const;

    void press(Action action, Settings& settings);

  private:
    struct Button {
        Action action;
        PixelRect rect;
        std::string text;
        // The row's label, or the button's own text under the rows.
        std::string_view label;
    };
    std::vector<Button> buttons(const Settings& settings, int width, int height) const;
    std::vector<FocusTarget> targets(const std::vector<Button>& buttons) const;

    bool open_ = false;
    Offered offered_;
    std::optional<Action> binding_;
    FocusNavigation focus_;
};

}  // namespace lakerace
