/*
 * Turns moves, presses, back and clicks into a focus on a button and an outcome that tells the
 * caller which button to press or whether to quit. Targets are worked out afresh from the scenes
 * on each call, so what lasts between calls is the focus and whether the quit confirmation is
 * open. While it is open, its two buttons replace the scene's as targets and pointer input stops
 * here. Drawing and hit testing scale the same reference rectangles by the same width and height,
 * so they agree.
 */
#include "app/frontend/screen_navigation.h"

#include "app/frontend/overlay_items.h"
#include "menu/loading.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/render/ui_hit_test.h"
#include "platform/ui/default_focus.h"
#include "platform/ui/ui_button.h"

namespace lakerace {

namespace {

constexpr UiColor kShade = {0.0f, 0.0f, 0.0f, 0.6f};
constexpr UiColor kCardColor = {0.03f, 0.1f, 0.13f, 0.95f};
constexpr UiColor kButtonColor = {0.07f, 0.45f, 0.5f, 1.0f};

// The quit confirmation's parts, in reference pixels from the screen's centre.
constexpr PixelRect kCard{-450.0f, -210.0f, 900.0f, 420.0f};
constexpr PixelRect kQuestion{-420.0f, -170.0f, 840.0f, 140.0f};
// Quit spans x from -330 to -30 and Stay from 30 to 330, so the pair is centred with a gap of 60.
constexpr PixelRect kQuit{-330.0f, 40.0f, 300.0f, 110.0f};
constexpr PixelRect kStay{30.0f, 40.0f, 300.0f, 110.0f};
// Identities of the confirmation's two buttons as focus targets.
constexpr char kQuitId = 'q';
// Focus targets are told apart by address, so these two are compared as &kQuitId and &kStayId and
// their characters are never read.
constexpr char kStayId = 's';

// The race's pause button when the race is being driven: it is then the only button on show.
// Once a panel opens over the race (pause, failed, level complete) the panel's buttons are what
// the keys work, even where the race leaves its pause button on show.
UiButton* driving_pause(const std::vector<UiButton*>& buttons) {
    // The size test comes first, which keeps front() off an empty list.
    return buttons.size() == 1 && buttons.front()->object().name() == ScreenNavigation::kPauseButton
               ? buttons.front()
               : nullptr;
}

UiButton* on_show_named(const std::vector<UiButton*>& buttons, std::string_view name) {
    for (UiButton* button : buttons) {
        if (button->object().name() == name)
            return button;
    }
    return nullptr;
}

bool in_first_scene(const SceneManager& scenes) {
    // The null and empty tests must stay ahead of the comparison, which dereferences active() and
    // takes front().
    return scenes.active() && !scenes.build_list().empty() &&
           scenes.active()->name() == scenes.build_list().front();
}

}  // namespace

std::vector<UiButton*> reachable_buttons(const SceneManager& scenes, int width, int height) {
    std::vector<FocusTarget> found;
    scenes.for_each_object([&](SceneObject& object) {
        UiButton* button = object.get_component<UiButton>();
        if (!button || !object.active_in_hierarchy() || !button->accepts_presses())
            return;
        PixelRect rect = screen_rect(object, width, height);
        // A button counts when a hit test at the middle of its rectangle finds that same button.
        // One whose centre is covered is left out even if an edge still shows.
        if (button_under_pointer(scenes, width, height, rect.x + rect.width / 2.0f,
                                 rect.y + rect.height / 2.0f) == button)
            found.push_back({button, rect});
    });
    std::vector<UiButton*> buttons;
    // The ids went in as UiButton pointers just above, so casting them back to that type is valid.
    for (const FocusTarget& target : in_reading_order(found))
        buttons.push_back(static_cast<UiButton*>(const_cast<void*>(target.id)));
    return buttons;
}

std::vector<FocusTarget> ScreenNavigation::targets(const SceneManager& scenes, int width,
                                                   int height) const {
    // The scene's buttons are left out here, so the focus cannot wander behind the open
    // confirmation.
    if (confirming_)
        return {{&kQuitId, centred(kQuit, width, height)},
                {&kStayId, centred(kStay, width, height)}};
    // The race's pause button is for the driving keys (Escape, P, Start), not for the focus.
    std::vector<FocusTarget> found;
    for (UiButton* button : reachable_buttons(scenes, width, height)) {
        if (button->object().name() != kPauseButton)
            found.push_back({button, screen_rect(button->object(), width, height)});
    }
    return found;
}

void ScreenNavigation::settle_focus(const SceneManager& scenes, int width, int height) {
    std::vector<FocusTarget> now = targets(scenes, width, height);
    // A focus that is still on show is kept, so calling this repeatedly does not undo the player's
    // moves.
    if (now.empty() || focus_.focused(now))
        return;
    scenes.for_each_object([&](SceneObject& object) {
        const DefaultFocus* start = object.get_component<DefaultFocus>();
        if (!start || !object.active_in_hierarchy() || !start->button)
            return;
        for (const FocusTarget& target : now) {
            // The named button must itself be a target: one that is covered, or any scene button
            // while the confirmation is open, gets no focus.
            if (target.id == start->button.get())
                focus_.focus_on(target.id);
        }
    });
}

NavOutcome ScreenNavigation::handle(NavCommand command, const SceneManager& scenes, int width,
                                    int height) {
    NavOutcome outcome;
    std::vector<FocusTarget> now = targets(scenes, width, height);
    if (command == NavCommand::kBack) {
        // The first case that applies wins. Closing the confirmation comes before anything in the
        // scene, and a button found by name comes before stepping the menu back. The call to
        // back_one_panel() is itself the test, so the quit confirmation opens only when the menu
        // had no panel to leave and the first scene is active.
        std::vector<UiButton*> buttons = reachable_buttons(scenes, width, height);
        if (confirming_) {
            confirming_ = false;
            focus_.clear();
        } else if (UiButton* pause = driving_pause(buttons)) {
            outcome.press = pause;
        } else if (UiButton* resume = on_show_named(buttons, kResumeButton)) {
            outcome.press = resume;
        } else if (UiButton* back = on_show_named(buttons, kBackButton)) {
            outcome.press = back;
        } else if (Loading* menu = scenes.find_component<Loading>();
                   menu && menu->back_one_panel()) {
            focus_.clear();
        } else if (in_first_scene(scenes)) {
            confirming_ = true;
            // Staying is the safe answer, so it takes the focus.
            now = targets(scenes, width, height);
            // The list is now Quit then Stay, so the first step is for Quit and the second for
            // Stay.
            focus_.move(now, FocusMove::kNext);
            focus_.move(now, FocusMove::kNext);
        }
        return outcome;
    }
    if (command == NavCommand::kPress) {
        std::optional<size_t> on = focus_.focused(now);
        if (!on)
            return outcome;
        // The confirmation's ids are ruled out before the cast below, because they point at
        // characters and not at a UiButton.
        if (now[*on].id == &kQuitId) {
            outcome.quit = true;
        } else if (now[*on].id == &kStayId) {
            confirming_ = false;
            focus_.clear();
        } else {
            outcome.press = static_cast<UiButton*>(const_cast<void*>(now[*on].id));
        }
        return outcome;
    }
    const FocusMove moves[] = {FocusMove::kNext, FocusMove::kPrevious, FocusMove::kUp,
                               FocusMove::kDown, FocusMove::kLeft,     FocusMove::kRight};
    // Press and back have returned by now, so the command is one of the first six and its number
    // indexes the table: kLeft is 4 and picks FocusMove::kLeft. The table must keep the order of
    // NavCommand.
    focus_.move(now, moves[static_cast<int>(command)]);
    return outcome;
}

NavOutcome ScreenNavigation::focus_lost(const SceneManager& scenes, int width, int height) const {
    // When the race is not being driven the press is null, so the outcome asks for nothing.
    return {.press = driving_pause(reachable_buttons(scenes, width, height)), .quit = false};
}

bool ScreenNavigation::take_pointer(float x, float y, int width, int height, NavOutcome& outcome) {
    if (!confirming_)
        return false;
    // A click on neither button changes nothing but is still reported as taken, so it does not
    // reach the scene below.
    if (centred(kQuit, width, height).contains(x, y)) {
        outcome.quit = true;
    } else if (centred(kStay, width, height).contains(x, y)) {
        confirming_ = false;
        focus_.clear();
    }
    return true;
}

std::optional<PixelRect> ScreenNavigation::focus_rect(const SceneManager& scenes, int width,
                                                      int height) const {
    std::vector<FocusTarget> now = targets(scenes, width, height);
    if (std::optional<size_t> on = focus_.focused(now))
        return now[*on].rect;
    return std::nullopt;
}

std::vector<UiDrawItem> ScreenNavigation::overlay(const SceneManager& scenes, int width,
                                                  int height) const {
    std::vector<UiDrawItem> items;
    const float scale = UiLayout::reference_scale(width, height);
    if (confirming_) {
        // Items are added from back to front: shade, card, question, buttons, and last the focus
        // ring.
        items.push_back(overlay_rect(
            {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)}, kShade));
        items.push_back(overlay_rect(centred(kCard, width, height), kCardColor));
        UiDrawItem question =
            overlay_text(centred(kQuestion, width, height), "Quit Lake Race?", 80 * scale);
        question.bold = true;
        items.push_back(question);
        for (const auto& [part, label] : {std::pair{kQuit, "Quit"}, std::pair{kStay, "Stay"}})
            add_overlay_button(items, centred(part, width, height), kButtonColor, label,
                               44 * scale);
    }
    if (std::optional<PixelRect> focused = focus_rect(scenes, width, height))
        items.push_back(overlay_focus_ring(*focused));
    return items;
}

}  // namespace lakerace
