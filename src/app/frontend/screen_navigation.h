// Menus without a mouse: the keyboard's and gamepad's moves, presses and back over the buttons
// on screen, the focus highlight, and in the menu back one panel, then from its top the quit
// confirmation.
// While the race is being driven (its pause button the only button on show) only back acts: it
// pauses.
#pragma once

#include <optional>
#include <vector>

#include "app/frontend/focus_navigation.h"
#include "platform/render/ui_draw_list.h"

namespace lakerace {

class SceneManager;
class UiButton;

enum class NavCommand { kNext, kPrevious, kUp, kDown, kLeft, kRight, kPress, kBack };

struct NavOutcome {
    // The scene button to press, if any.
    UiButton* press = nullptr;
    bool quit = false;
};

class ScreenNavigation {
  public:
    static constexpr char kPauseButton[] = "Pause";
    static constexpr char kResumeButton[] = "Resume";
    static constexpr char kBackButton[] = "Back";

    // When nothing on show has the focus, it goes to the button a DefaultFocus on show names.
    void settle_focus(const SceneManager& scenes, int width, int height);
    NavOutcome handle(NavCommand command, const SceneManager& scenes, int width, int height);
    // The window lost focus or was minimised: while the race is driven, its pause button is
    // pressed, exactly as the player would.
    NavOutcome focus_lost(const SceneManager& scenes, int width, int height) const;
    // A click or touch: true when the quit confirmation took it (it takes every one while open).
    bool take_pointer(float x, float y, int width, int height, NavOutcome& outcome);
    // Drawn over the user interface: the focus highlight, then the quit confirmation if open.
    std::vector<UiDrawItem> overlay(const SceneManager& scenes, int width, int height) const;
    bool confirming_quit() const { return confirming_; }
    // Where the focus highlight is, if it is on anything.
    std::optional<PixelRect> focus_rect(const SceneManager& scenes, int width, int height) const;

  private:
    std::vector<FocusTarget> targets(const SceneManager& scenes, int width, int height) const;

    FocusNavigation focus_;
    bool confirming_ = false;
};

// The buttons on show that take a press where they are drawn (not covered by a panel), in
// reading order.
std::vector<UiButton*> reachable_buttons(const SceneManager& scenes, int width, int height);

}  // namespace lakerace
