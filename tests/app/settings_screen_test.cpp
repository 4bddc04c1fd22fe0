// The settings screen worked from the keyboard: moving and pressing changes the settings,
// volumes stay in range, a key binding takes the next key and Escape gives up on it.
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "app/frontend/settings_screen.h"

namespace lakerace {
namespace {

// The layout queries and the pointer and navigation calls here share this one size, so a rectangle
// from rect_of and a point given to take_pointer are in the same pixel space.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// GoogleTest builds a new fixture for each test, so a test starts with an open screen and default
// settings. The screen is handed the settings on each call, which lets a test compare them before
// and after.
class SettingsScreenTest : public ::testing::Test {
  protected:
    SettingsScreenTest() { screen_.open(); }
    void send(NavCommand command) { screen_.handle(command, settings_, kWidth, kHeight); }

    SettingsScreen screen_;
    Settings settings_;
};

TEST_F(SettingsScreenTest, KeysMoveDownTheRowsAndPressChangesThem) {
    // The first command after opening lands on the first button instead of moving past it.
    send(NavCommand::kNext);   // music -
    send(NavCommand::kRight);  // music +
    send(NavCommand::kPress);
    send(NavCommand::kPress);
    send(NavCommand::kPress);
    EXPECT_FLOAT_EQ(settings_.music_volume, 1.0f);
    // Down keeps to the right-hand button, so Left is needed to reach the minus.
    send(NavCommand::kDown);  // effects +
    send(NavCommand::kLeft);  // effects -
    // The presses must outnumber the steps from the default volume to zero; the surplus ones show
    // that it stops there. A smaller step would need a longer loop.
    for (int i = 0; i < 12; ++i)
        send(NavCommand::kPress);
    EXPECT_FLOAT_EQ(settings_.effects_volume, 0.0f);
    send(NavCommand::kDown);  // quality
    send(NavCommand::kPress);
    EXPECT_EQ(settings_.quality, GraphicsQuality::low);
    send(NavCommand::kDown);  // fullscreen
    send(NavCommand::kPress);
    EXPECT_TRUE(settings_.fullscreen);
    send(NavCommand::kDown);  // control hints
    send(NavCommand::kPress);
    EXPECT_FALSE(settings_.control_hints);
    // Passed over without a press; it only has to take one move.
    send(NavCommand::kDown);  // stability assist
    send(NavCommand::kDown);  // difficulty: Normal, then Hard, Easy and Normal again
    // Three presses go once round the cycle, so the last one proves that it wraps.
    for (Difficulty next : {Difficulty::hard, Difficulty::easy, Difficulty::normal}) {
        send(NavCommand::kPress);
        EXPECT_EQ(settings_.difficulty, next);
    }

    // With no binding waiting, Back closes the screen; the next test has the opposite case.
    send(NavCommand::kBack);
    EXPECT_FALSE(screen_.is_open());
}

TEST_F(SettingsScreenTest, ABindingTakesTheNextKeyAndResetPutsTheDefaultsBack) {
    screen_.press(SettingsScreen::Action::kAccelerate, settings_);
    EXPECT_TRUE(screen_.waiting_for_key());
    // A key arrives twice, first as a navigation command and then by name. The command must leave
    // the wait in place, or take_key would have nothing to bind.
    send(NavCommand::kDown);  // the arrow is the key being bound, not a move
    screen_.take_key("W", settings_);
    EXPECT_FALSE(screen_.waiting_for_key());
    EXPECT_EQ(settings_.keys.accelerate, "W");

    screen_.press(SettingsScreen::Action::kBrake, settings_);
    // Escape also comes as Back first, which must neither close the screen nor end the wait before
    // take_key sees the name.
    send(NavCommand::kBack);
    screen_.take_key("Escape", settings_);
    EXPECT_FALSE(screen_.waiting_for_key());
    EXPECT_TRUE(screen_.is_open()) << "Escape gave up the binding, not the screen";
    EXPECT_EQ(settings_.keys.brake, "Space");

    // Accelerate is still bound to W here, so the reset has something to undo.
    screen_.press(SettingsScreen::Action::kResetKeys, settings_);
    EXPECT_EQ(settings_.keys, KeyBindings{});
}

TEST_F(SettingsScreenTest, EveryKeyIsBoundWithTheArrowsAndAPress) {
    using Action = SettingsScreen::Action;
    const struct {
        Action action;
        // A pointer to member ties each action to the field it should write, so a binding stored
        // in the wrong field fails.
        std::string KeyBindings::*key;
    } bindings[] = {{Action::kAccelerate, &KeyBindings::accelerate},
                    {Action::kReverse, &KeyBindings::reverse},
                    {Action::kSteerLeft, &KeyBindings::steer_left},
                    {Action::kSteerRight, &KeyBindings::steer_right},
                    {Action::kBrake, &KeyBindings::brake},
                    {Action::kRescue, &KeyBindings::rescue}};
    for (const auto& binding : bindings) {
        // A new screen and settings for each binding start the focus from the same place and keep
        // an earlier K out of the way.
        SettingsScreen screen;
        Settings settings;
        screen.open();
        const PixelRect target = *screen.rect_of(binding.action, settings, kWidth, kHeight);
        // Down and the d-pad give the same command; moving down the rows reaches every key.
        for (int i = 0; i < 20 && screen.focus_rect(settings, kWidth, kHeight) != target; ++i)
            screen.handle(NavCommand::kDown, settings, kWidth, kHeight);
        // The loop also ends after 20 moves, so this tells arriving from running out. It must stop
        // the test, since a press would otherwise work some other row.
        ASSERT_EQ(screen.focus_rect(settings, kWidth, kHeight), target)
            << static_cast<int>(binding.action);
        screen.handle(NavCommand::kPress, settings, kWidth, kHeight);
        screen.take_key("K", settings);
        // The member access binds tighter than .*, so this reads the chosen field of
        // settings.keys.
        EXPECT_EQ(settings.keys.*binding.key, "K") << static_cast<int>(binding.action);
    }
}

TEST_F(SettingsScreenTest, ATouchScreenGetsTiltRowsAndNoKeyRows) {
    using Action = SettingsScreen::Action;
    screen_.offer({.key_bindings = false, .tilt = true});
    for (Action hidden : {Action::kAccelerate, Action::kRescue, Action::kResetKeys})
        EXPECT_FALSE(screen_.rect_of(hidden, settings_, kWidth, kHeight))
            << static_cast<int>(hidden);
    const std::optional<PixelRect> tilt =
        screen_.rect_of(Action::kTilt, settings_, kWidth, kHeight);
    ASSERT_TRUE(tilt);
    // One pixel in from the corner keeps the tap off the button's edge.
    EXPECT_TRUE(screen_.take_pointer(tilt->x + 1, tilt->y + 1, settings_, kWidth, kHeight));
    EXPECT_TRUE(settings_.tilt_steering);
    // Ten presses must cover the way from the default to the maximum, and the ten below the whole
    // range back to the minimum, so a step under a tenth of the range would fail.
    for (int i = 0; i < 10; ++i)
        screen_.press(Action::kTiltMore, settings_);
    EXPECT_FLOAT_EQ(settings_.tilt_sensitivity, kTiltSensitivityMax);
    for (int i = 0; i < 10; ++i)
        screen_.press(Action::kTiltLess, settings_);
    EXPECT_FLOAT_EQ(settings_.tilt_sensitivity, kTiltSensitivityMin);
}

// Rows are found by their label wherever the device's rows put them, and a tap there presses
// that row's button.
TEST_F(SettingsScreenTest, ARowsButtonIsFoundByItsLabelWhateverRowsAreOffered) {
    const struct {
        const char* label;
        // Counts the buttons within the row from 0: for the music volume 0 lowers, 1 raises and 2
        // does not exist.
        size_t control;
        SettingsScreen::Offered offered;
        // Takes the screen as well as the settings because some presses, such as Rescue and Back,
        // show only in the screen's state.
        bool (*pressed)(const Settings&, const SettingsScreen&);
    } cases[] = {
        {"Music volume",
         0,
         {},
         [](const Settings& s, const SettingsScreen&) {
             return s.music_volume < Settings{}.music_volume;
         }},
        {"Music volume",
         1,
         {.key_bindings = false, .tilt = true},
         [](const Settings& s, const SettingsScreen&) {
             return s.music_volume > Settings{}.music_volume;
         }},
        {"Tilt to steer",
         0,
         {.key_bindings = false, .tilt = true},
         [](const Settings& s, const SettingsScreen&) { return s.tilt_steering; }},
        {"Rescue",
         0,
         {},
         [](const Settings&, const SettingsScreen& screen) { return screen.waiting_for_key(); }},
        {"Back",
         0,
         {},
         [](const Settings&, const SettingsScreen& screen) { return !screen.is_open(); }},
        {"Back",
         0,
         {.key_bindings = false, .tilt = true},
         [](const Settings&, const SettingsScreen& screen) { return !screen.is_open(); }},
    };
    for (const auto& c : cases) {
        SettingsScreen screen;
        Settings settings;
        screen.open();
        screen.offer(c.offered);
        const std::optional<PixelRect> rect =
            screen.rect_of(c.label, c.control, settings, kWidth, kHeight);
        ASSERT_TRUE(rect) << c.label;
        screen.take_pointer(rect->x + rect->width / 2, rect->y + rect->height / 2, settings, kWidth,
                            kHeight);
        EXPECT_TRUE(c.pressed(settings, screen)) << c.label << " " << c.control;
    }

    screen_.offer({.key_bindings = false, .tilt = false});
    // Three rows not offered, a button past the end of its row, and "Music", which is only the
    // start of a label: a label has to match whole. The first entry spells out std::pair so that
    // the others can be plain braces.
    for (auto [label, control] : {std::pair{"Accelerate", 0},
                                  {"Reset keys", 0},
                                  {"Tilt to steer", 0},
                                  {"Music volume", 2},
                                  {"Music", 0}})
        EXPECT_FALSE(screen_.rect_of(label, control, settings_, kWidth, kHeight))
            << label << " " << control;
}

TEST_F(SettingsScreenTest, EveryRowOfferedFitsTheScreenWithoutOverlapping) {
    using Action = SettingsScreen::Action;
    screen_.offer({.key_bindings = true, .tilt = true});
    std::vector<PixelRect> shown;
    // Walks the actions by number, which relies on them running without gaps from 0 to kTiltMore;
    // one placed after it would not be visited.
    for (int a = 0; a <= static_cast<int>(Action::kTiltMore); ++a) {
        std::optional<PixelRect> rect =
            screen_.rect_of(static_cast<Action>(a), settings_, kWidth, kHeight);
        ASSERT_TRUE(rect) << a;
        EXPECT_GE(rect->y, 0.0f) << a;
        EXPECT_LE(rect->y + rect->height, static_cast<float>(kHeight)) << a;
        // The comparisons are strict, so buttons may touch: one spanning 0 to 40 and the next 40
        // to 80 do not overlap, as 40 < 40 is false. Checking against the earlier ones covers each
        // pair once.
        for (const PixelRect& other : shown)
            EXPECT_FALSE(rect->x < other.x + other.width && other.x < rect->x + rect->width &&
                         rect->y < other.y + other.height && other.y < rect->y + rect->height)
                << a;
        shown.push_back(*rect);
    }
}

TEST_F(SettingsScreenTest, AClickAnywhereGoesToTheOpenScreenOnly) {
    // The point is near the corner, off the buttons: the open screen still claims the click but
    // changes no setting.
    EXPECT_TRUE(screen_.take_pointer(5, 5, settings_, kWidth, kHeight));
    EXPECT_EQ(settings_, Settings{});
    screen_.press(SettingsScreen::Action::kClose, settings_);
    EXPECT_FALSE(screen_.take_pointer(5, 5, settings_, kWidth, kHeight));
}

}  // namespace
}  // namespace lakerace
