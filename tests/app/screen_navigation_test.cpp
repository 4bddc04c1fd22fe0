// Menus without a mouse and driving by touch, on small scenes built in code: the focus order of
// keys and pad, presses and back, the quit confirmation, the pause on focus loss, and the touch
// pads that drive only while their controls are on show.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/frontend/screen_navigation.h"
#include "app/frontend/touch_drive.h"
#include "app/frontend/window_input.h"
#include "menu/loading.h"
#include "platform/core/scene.h"
#include "platform/ui/default_focus.h"
#include "platform/ui/hidden_under_panels.h"
#include "platform/ui/touch_pad.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_layout.h"
#include "support/engine_fixture.h"

namespace lakerace {
namespace {

// Builds four small scenes in code, sends them navigation commands, a click or finger positions,
// and checks which button would be pressed, which panels are open or how the car is driven.
// Everything is laid out and asked at this one screen size, so offsets in the scenes compare
// directly with pointer and finger coordinates. The builders fill the fixture's raw pointers, so a
// test loads a scene before it uses them. Focus and the quit question live in the navigation
// object and carry over from one command to the next.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// The offset is counted from the anchor. At the top left, offset {100, 100} with size {200, 100}
// covers x 100 to 300 and y 100 to 200.
SceneObject& element(SceneObject& parent, const std::string& name, UiAnchor anchor,
                     std::array<float, 2> offset, std::array<float, 2> size) {
    SceneObject& object = parent.add_child(name);
    UiLayout& layout = object.add_component<UiLayout>();
    layout.anchor = anchor;
    layout.offset = offset;
    layout.size = size;
    object.add_component<UiImage>();
    return object;
}

UiButton& button(SceneObject& parent, const std::string& name, std::array<float, 2> offset) {
    return element(parent, name, UiAnchor::kTopLeft, offset, {200, 100}).add_component<UiButton>();
}

class ScreenNavigationTest : public testing::EngineFixture {
  protected:
    ScreenNavigationTest() {
        // The menu: two rows of buttons, one of them covered by a panel.
        add_scene("menu", [this](Scene& scene) {
            SceneObject& canvas = scene.create_object("Canvas");
            start_ = &button(canvas, "Start", {100, 100});
            garage_ = &button(canvas, "Garage", {400, 100});
            levels_ = &button(canvas, "Levels", {100, 400});
            hidden_ = &button(canvas, "Hidden", {400, 400});
            // Spans x 350 to 650 and y 350 to 550, which takes in the whole of Hidden (400 to 600
            // by 400 to 500) and leaves Levels, ending at x 300, clear.
            element(canvas, "Panel", UiAnchor::kTopLeft, {350, 350}, {300, 200});
            // The menu's flow over its panels; it opens on the title.
            menu_flow_ = &scene.create_object("Menu").add_component<Loading>();
            // These panels are bare objects without layout or image, since the tests only set and
            // read whether they are active.
            menu_flow_->loading = &canvas.add_child("Title");
            menu_flow_->GameStart = &canvas.add_child("GameStart");
            menu_flow_->ModePanel = &canvas.add_child("ModePanel");
            menu_flow_->LevelPanel = &canvas.add_child("LevelPanel");
            menu_flow_->loadingscreen = &canvas.add_child("LoadingScreen");
            menu_flow_->loadingscreen->set_active(false);
        });
        // The title: a button in each corner but the top left, and the big start button a
        // little above the bottom row.
        add_scene("title", [this](Scene& scene) {
            SceneObject& canvas = scene.create_object("Canvas");
            button(canvas, "Settings", {1600, 50});
            button(canvas, "More games", {50, 900});
            button(canvas, "Rate us", {1600, 900});
            // Ends at y 890, ten above the bottom row's top edge at 900, so it shares no height
            // with that row.
            element(canvas, "Start", UiAnchor::kTopLeft, {700, 700}, {500, 190})
                .add_component<UiButton>();
        });
        add_scene("garage", [this](Scene& scene) {
            SceneObject& canvas = scene.create_object("Canvas");
            back_ = &button(canvas, "Back", {100, 100});
            button(canvas, "Select", {400, 100});
        });
        // The race while driving: the pause button and the touch pads in the controls object.
        add_scene("race", [this](Scene& scene) {
            controls_ = &scene.create_object("Game Control");
            pause_ = &button(*controls_, "Pause", {1600, 100});
            // The level complete panel, shown over the race's controls once it is won.
            finished_ = &scene.create_object("Level Complete Panel");
            finished_->set_active(false);
            next_ = &button(*finished_, "Next Level", {500, 500});
            menu_ = &button(*finished_, "Main Menu", {900, 500});
            // The default is the second button, not the first in focus order, so a test can tell
            // the default from an ordinary first move.
            finished_->add_component<DefaultFocus>().button = menu_;
            // The pads cover y 800 to 1000 and, from left to right, x 0 to 200 (Left), 300 to 500
            // (Right), 1200 to 1400 (Brake) and 1500 to 1700 (Gas).
            for (auto [name, control, x] : {std::tuple{"Left", TouchControl::kSteerLeft, 0.0f},
                                            std::tuple{"Right", TouchControl::kSteerRight, 300.0f},
                                            std::tuple{"Gas", TouchControl::kAccelerate, 1500.0f},
                                            std::tuple{"Brake", TouchControl::kBrake, 1200.0f}})
                element(*controls_, name, UiAnchor::kTopLeft, {x, 800}, {200, 200})
                    .add_component<TouchPad>()
                    .control = control;
            // Sits on the controls object rather than on a pad, and lists the four pads but not
            // Pause. The pads must exist by now, because they are looked up by name.
            HiddenUnderPanels& hider = controls_->add_component<HiddenUnderPanels>();
            for (const char* name : {"Left", "Right", "Gas", "Brake"})
                hider.hidden.emplace_back(controls_->find_child(name));
            hider.panels.emplace_back(finished_);
        });
    }

    void load(const std::string& name) {
        ASSERT_TRUE(engine_.scenes().load_now(name).ok());
        frame();
    }
    // Goes to the fixture's own navigation object, so each command acts on the focus the earlier
    // ones left.
    NavOutcome send(NavCommand command) {
        return navigation_.handle(command, engine_.scenes(), kWidth, kHeight);
    }
    // The button a press would hit now.
    UiButton* pressed() { return send(NavCommand::kPress).press; }

    ScreenNavigation navigation_;
    // Null until the scene that owns the objects is built; the scene owns them, not the fixture.
    Loading* menu_flow_ = nullptr;
    UiButton *start_ = nullptr, *garage_ = nullptr, *levels_ = nullptr, *hidden_ = nullptr;
    UiButton *back_ = nullptr, *pause_ = nullptr, *next_ = nullptr, *menu_ = nullptr;
    SceneObject *controls_ = nullptr, *finished_ = nullptr;
};

TEST_F(ScreenNavigationTest, TabAndArrowsMoveOverTheButtonsAPlayerCanReach) {
    load("menu");
    EXPECT_EQ(pressed(), nullptr) << "nothing is focused before the first move";
    EXPECT_THAT(reachable_buttons(engine_.scenes(), kWidth, kHeight),
                ::testing::ElementsAre(start_, garage_, levels_));

    // The focus wraps at both ends: next from Levels gives Start, and previous from Start gives
    // Levels. An arrow with nothing in its direction stays put, as Up does on Start and Left on
    // Levels. Down from Garage would meet Hidden, but that is covered, so it lands on Levels,
    // below and to the left.
    const struct {
        NavCommand command;
        UiButton* lands_on;
    } steps[] = {
        {NavCommand::kNext, start_},      {NavCommand::kNext, garage_},
        {NavCommand::kNext, levels_},     {NavCommand::kNext, start_},
        {NavCommand::kPrevious, levels_}, {NavCommand::kUp, start_},
        {NavCommand::kUp, start_},        {NavCommand::kRight, garage_},
        {NavCommand::kDown, levels_},     {NavCommand::kLeft, levels_},
    };
    for (const auto& step : steps) {
        send(step.command);
        // Reading the focus sends a press, which must leave the focus where it is or the next step
        // would start from the wrong button.
        EXPECT_EQ(pressed(), step.lands_on) << static_cast<int>(step.command);
    }
}

TEST_F(ScreenNavigationTest, TheArrowsReachAButtonJustOffTheRow) {
    load("title");
    auto focused_name = [&] { return pressed()->object().name(); };
    send(NavCommand::kNext);
    ASSERT_EQ(focused_name(), "Settings");
    // Down from Settings picks Rate us straight below, not Start far to the side. Left from Rate
    // us stops at Start although the two share no height, and only then reaches More games. Up
    // from Start finds Settings, the one button above it, despite the sideways distance.
    const struct {
        NavCommand command;
        const char* lands_on;
    } steps[] = {{NavCommand::kDown, "Rate us"},
                 {NavCommand::kLeft, "Start"},
                 {NavCommand::kLeft, "More games"},
                 {NavCommand::kRight, "Start"},
                 {NavCommand::kUp, "Settings"}};
    for (const auto& step : steps) {
        send(step.command);
        EXPECT_EQ(focused_name(), step.lands_on) << static_cast<int>(step.command);
    }
}

TEST_F(ScreenNavigationTest, BackInTheMenuAsksBeforeQuittingAndStayIsTheDefault) {
    load("menu");
    send(NavCommand::kBack);
    EXPECT_TRUE(navigation_.confirming_quit());
    // Pressing without moving first answers stay, which also closes the question.
    NavOutcome stay = send(NavCommand::kPress);
    EXPECT_FALSE(stay.quit);
    EXPECT_FALSE(navigation_.confirming_quit());

    send(NavCommand::kBack);
    // Quit lies to the left of the default, so it takes a deliberate move before the press.
    send(NavCommand::kLeft);
    EXPECT_TRUE(send(NavCommand::kPress).quit);

    // Escape again closes it, and a click anywhere while it is open goes to it alone.
    ScreenNavigation other;
    // A separate navigation object with its own state, so its question opens whatever the first
    // one holds.
    other.handle(NavCommand::kBack, engine_.scenes(), kWidth, kHeight);
    NavOutcome click;
    // The point (200, 150) lies on the Start button, yet no button is returned while the question
    // is open. Once it is closed the same click is no longer taken, and the caller can pass it on.
    EXPECT_TRUE(other.take_pointer(200, 150, kWidth, kHeight, click));
    EXPECT_EQ(click.press, nullptr);
    EXPECT_FALSE(click.quit);
    other.handle(NavCommand::kBack, engine_.scenes(), kWidth, kHeight);
    EXPECT_FALSE(other.confirming_quit());
    EXPECT_FALSE(other.take_pointer(200, 150, kWidth, kHeight, click));
}

TEST_F(ScreenNavigationTest, BackInTheMenuClosesOnePanelAtATimeBeforeAskingToQuit) {
    load("menu");
    // Back from the garage on mode selection, then the championship's level panel over it.
    menu_flow_->ModeSelectMenu();
    menu_flow_->LevelPanel->set_active(true);
    // Each row is the state after one more Back: first the level panel closes and leaves mode
    // selection, then that closes and brings up the title with its start panel, and the third
    // changes no panel but asks about quitting.
    const struct {
        bool level, mode, start, title, confirming;
    } steps[] = {
        {false, true, false, false, false},
        {false, false, true, true, false},
        {false, false, true, true, true},
    };
    for (const auto& step : steps) {
        // Gives the row's index in failure messages. It works only because step is a reference
        // into the array, not a copy.
        SCOPED_TRACE(&step - steps);
        EXPECT_EQ(send(NavCommand::kBack).press, nullptr);
        EXPECT_EQ(menu_flow_->LevelPanel->active_self(), step.level);
        EXPECT_EQ(menu_flow_->ModePanel->active_self(), step.mode);
        EXPECT_EQ(menu_flow_->GameStart->active_self(), step.start);
        EXPECT_EQ(menu_flow_->loading->active_self(), step.title);
        EXPECT_EQ(navigation_.confirming_quit(), step.confirming);
    }
}

// Unlike the menu scene, this one has a Back button, so the command resolves to that button and
// the quit question stays closed.
TEST_F(ScreenNavigationTest, BackPressesTheScreensBackButton) {
    load("garage");
    EXPECT_EQ(send(NavCommand::kBack).press, back_);
    EXPECT_FALSE(navigation_.confirming_quit());
}

TEST_F(ScreenNavigationTest, WhileDrivingOnlyBackAndFocusLossActAndBothPause) {
    load("race");
    // The pause button is on show, but a move must not focus it while driving, or a later press
    // would pause the race.
    send(NavCommand::kNext);
    EXPECT_EQ(pressed(), nullptr);
    EXPECT_EQ(send(NavCommand::kBack).press, pause_);
    EXPECT_EQ(navigation_.focus_lost(engine_.scenes(), kWidth, kHeight).press, pause_);

    // With the controls object off, the pause button is off as well, and losing focus has nothing
    // to press.
    controls_->set_active(false);
    EXPECT_EQ(navigation_.focus_lost(engine_.scenes(), kWidth, kHeight).press, nullptr);
}

TEST_F(ScreenNavigationTest, APanelOverTheRaceTakesTheKeysWhileThePauseButtonStillShows) {
    load("race");
    finished_->set_active(true);
    // The focus is never settled in this test, so the panel's default plays no part and the first
    // move lands on Next Level, the leftmost button.
    send(NavCommand::kNext);
    EXPECT_EQ(pressed(), next_);
    send(NavCommand::kNext);
    EXPECT_EQ(pressed(), menu_) << "the pause button takes no focus";
    EXPECT_EQ(send(NavCommand::kBack).press, nullptr);
    EXPECT_EQ(navigation_.focus_lost(engine_.scenes(), kWidth, kHeight).press, nullptr);
}

TEST_F(ScreenNavigationTest, APanelOpensWithTheFocusOnItsDefaultButton) {
    load("race");
    navigation_.settle_focus(engine_.scenes(), kWidth, kHeight);
    EXPECT_EQ(navigation_.focus_rect(engine_.scenes(), kWidth, kHeight), std::nullopt)
        << "while driving nothing is focused";
    finished_->set_active(true);
    // Moves the focus without any command from the player, so the press below reaches Main Menu.
    navigation_.settle_focus(engine_.scenes(), kWidth, kHeight);
    EXPECT_EQ(pressed(), menu_) << "Enter answers at once";
    send(NavCommand::kLeft);
    // The panel is still open, so settling again must not pull the focus back to the default.
    navigation_.settle_focus(engine_.scenes(), kWidth, kHeight);
    EXPECT_EQ(pressed(), next_) << "a focus the player moved stays";
}

TEST(DrivingKeysTest, TheBoundKeysAndWasdDriveAndNothingElse) {
    KeyBindings keys;
    // Brake is moved off its default, so B can only count by way of the binding. The lower-case a
    // among the capitals shows that its case does not matter.
    keys.brake = "B";
    for (const char* key : {"Up", "Down", "Left", "Right", "B", "R", "W", "a", "S", "D"})
        EXPECT_TRUE(is_driving_key(keys, key)) << key;
    for (const char* key : {"Return", "Space", "Tab", "Escape", ""})
        EXPECT_FALSE(is_driving_key(keys, key)) << key;
}

TEST_F(ScreenNavigationTest, TouchPadsDriveWithSeveralFingersOnlyWhileTheirControlsShow) {
    load("race");
    // One thumb on the left pad (at 0..200 x 800..1000), the other on the pedal.
    const std::vector<TouchPoint> fingers = {{100, 900}, {1600, 900}};
    DriveInput held = touch_drive(engine_.scenes(), kWidth, kHeight, fingers);
    EXPECT_EQ(held.steer, -1.0f);
    EXPECT_EQ(held.throttle, 1.0f);
    EXPECT_EQ(held.brake, 0.0f);

    DriveInput keys{.steer = 0.5f, .throttle = 0.0f, .brake = 0.0f};
    // Steering is not added up: 0.5 from the keys and -1 from the pad give -1, not -0.5. An idle
    // touch input leaves the keys' 0.5 as it was.
    DriveInput both = combine_drive(keys, held);
    EXPECT_EQ(both.steer, -1.0f);
    EXPECT_EQ(both.throttle, 1.0f);
    EXPECT_EQ(combine_drive(keys, DriveInput{}).steer, 0.5f);

    // The fingers stay where they were; only the controls go, and that alone must bring steering
    // and throttle to zero.
    controls_->set_active(false);
    DriveInput hidden = touch_drive(engine_.scenes(), kWidth, kHeight, fingers);
    EXPECT_EQ(hidden.steer, 0.0f);
    EXPECT_EQ(hidden.throttle, 0.0f);
}

TEST_F(ScreenNavigationTest, AnEndOfRacePanelHidesTheTouchPadsAndNoTouchDrivesUnderIt) {
    load("race");
    const std::vector<TouchPoint> fingers = {{100, 900}, {1600, 900}};
    const SceneObject& gas = *controls_->find_child("Gas");
    // The panel goes up, down and up again, so the pads must come back after hiding and hide a
    // second time.
    for (bool panel_up : {true, false, true}) {
        SCOPED_TRACE(panel_up);
        finished_->set_active(panel_up);
        // The change of panel reaches the pads in a frame, so one must pass before they are read.
        frame();
        EXPECT_EQ(gas.active_in_hierarchy(), !panel_up);
        DriveInput held = touch_drive(engine_.scenes(), kWidth, kHeight, fingers);
        EXPECT_EQ(held.throttle, panel_up ? 0.0f : 1.0f);
        EXPECT_EQ(held.steer, panel_up ? 0.0f : -1.0f);
        EXPECT_TRUE(pause_->object().active_in_hierarchy()) << "the race decides on its button";
    }
}

TEST_F(ScreenNavigationTest, TouchPadsStayOutOfSightUntilTheScreenIsTouched) {
    load("race");
    const UiImage& pad = *controls_->find_child("Gas")->get_component<UiImage>();
    EXPECT_TRUE(pad.is_running()) << "with no word on touches the pads show";
    // Provided after the scene is loaded, and the next frame already hides the pad, so the service
    // is looked up while the game runs and not just at load.
    auto screen = std::make_shared<TouchScreen>();
    engine_.services().provide<TouchScreen>(screen);
    frame();
    EXPECT_FALSE(pad.is_running());
    // The engine holds the same shared object, so setting the flag here is enough for the next
    // frame to show the pad.
    screen->touched = true;
    frame();
    EXPECT_TRUE(pad.is_running());
}

}  // namespace
}  // namespace lakerace
