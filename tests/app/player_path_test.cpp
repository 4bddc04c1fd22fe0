// A player goes from the title to a finished championship race in the real window frontend with
// one device alone (the keyboard, a gamepad or touch) at 4:3, 16:9 and 21:9, turning the music
// down, the window fullscreen and back, and the control hints off and on again on the way.
// Everything the player does arrives as SDL events: key events and finger events pushed into SDL's
// queue, and a virtual gamepad whose buttons and triggers SDL turns into controller events itself.
// Buttons are reached as the player reaches them: Tab for the keyboard, the d-pad towards the
// button for the gamepad, a tap for touch. Once the player has driven off, paused and resumed with
// the device, the car's autopilot drives the rest of the race. The window draws offscreen and its
// frames are stepped on a fake clock. Set LAKERACE_PATH_SHOTS to a directory to keep a PNG of every
// screen on the way.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "app/content_setup.h"
#include "app/frontend/settings_screen.h"
#include "app/frontend/window_game.h"
#include "app/game_setup.h"
#include "app/game_types.h"
#include "platform/assets/directory_asset_source.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/scene_object.h"
#include "platform/core/settings_file.h"
#include "platform/core/type_registry.h"
#include "platform/prefs/memory_prefs_store.h"
#include "platform/render/frame_pixels.h"
#include "platform/render/png_file.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_layout.h"
#include "platform/vehicle/car_ai_control.h"
#include "platform/vehicle/car_controller.h"
#include "race/game_manager.h"
#include "support/test_files.h"

namespace lakerace {
namespace {

using Action = SettingsScreen::Action;

enum class Device { kKeyboard, kGamepad, kTouch };

struct PathCase {
    const char* name;
    Device device;
    int width;
    int height;
};

void PrintTo(const PathCase& c, std::ostream* out) {
    *out << c.name;
}

// Frames as a slow machine draws them, to keep the drawing down: 30 a second, and 15 while the
// autopilot drives.
constexpr double kFrameSeconds = 1.0 / 30.0;
constexpr double kAutopilotFrameSeconds = 1.0 / 15.0;
// More presses than any screen has buttons: a button not reached by then cannot be reached.
constexpr int kMostMoves = 30;

struct Point {
    float x;
    float y;
};

Point centre(const PixelRect& rect) {
    return {rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};
}

class PlayerPathTest : public ::testing::TestWithParam<PathCase> {
  protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // An offscreen window never has the keyboard focus, without which SDL drops the pad's
        // events.
        ::setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
        ::setenv("XDG_CONFIG_HOME", (dir_.path() / "config").c_str(), 1);
        ::setenv("XDG_STATE_HOME", (dir_.path() / "state").c_str(), 1);
        register_game_types(type_registry());
        clock_ = std::make_shared<FakeClock>();
        const WindowGameOptions options{
            .width = GetParam().width, .height = GetParam().height, .clock = clock_};
        std::ostringstream err;
        std::unique_ptr<GameWindow> window = open_game_window(options, err);
        if (!window)
            GTEST_SKIP() << "no offscreen window here: " << err.str();
        const GameSetup setup{
            .assets = std::make_shared<DirectoryAssetSource>(default_content_dir()),
            .data_dir = dir_.path() / "data",
            .prefs = std::make_shared<MemoryPrefsStore>()};
        game_ = WindowGame::start(std::move(window), setup, options, err);
        ASSERT_TRUE(game_) << err.str();
        if (GetParam().device == Device::kGamepad) {
            const int index =
                SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
            ASSERT_GE(index, 0) << SDL_GetError();
            pad_ = SDL_JoystickOpen(index);
            ASSERT_TRUE(pad_) << SDL_GetError();
        }
    }
    void TearDown() override {
        if (pad_)
            SDL_JoystickClose(pad_);
        game_.reset();
    }

    int width() const { return game_->window().drawable_width(); }
    int height() const { return game_->window().drawable_height(); }
    const SceneManager& scenes() { return game_->engine().scenes(); }
    std::string scene() { return scenes().active() ? scenes().active()->name() : ""; }

    // The object at `path` ("/Root/Child") in the active scene, or the persistent one.
    SceneObject* find(const std::string& path) {
        const std::string inner = path.substr(1);
        if (SceneObject* found = scenes().active() ? scenes().active()->find(inner) : nullptr)
            return found;
        return scenes().persistent().find(inner);
    }
    bool shown(const std::string& path) {
        SceneObject* object = find(path);
        return object && object->active_in_hierarchy();
    }

    void frame() {
        clock_->advance(frame_seconds_);
        std::optional<int> ended = game_->frame();
        ASSERT_FALSE(ended) << "the game ended with status " << *ended;
    }
    void run(double seconds) {
        for (double t = 0.0; t < seconds && !HasFatalFailure(); t += frame_seconds_)
            frame();
    }
    // Runs frames until `done` holds, for at most `seconds`; false when it never did.
    bool run_until(const std::function<bool()>& done, double seconds) {
        for (double t = 0.0; t < seconds && !HasFatalFailure(); t += frame_seconds_) {
            if (done())
                return true;
            frame();
        }
        return done();
    }

    void push(const SDL_Event& event) {
        ASSERT_EQ(SDL_PushEvent(const_cast<SDL_Event*>(&event)), 1);
    }
    void key(SDL_Keycode code, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = code;
        event.key.keysym.scancode = SDL_GetScancodeFromKey(code);
        push(event);
    }
    void tap_key(SDL_Keycode code) {
        key(code, true);
        frame();
        key(code, false);
        frame();
    }
    // The gamepad's button pressed and let go; SDL reports both as controller events.
    void tap_pad(SDL_GameControllerButton button) {
        SDL_JoystickSetVirtualButton(pad_, button, 1);
        frame();
        SDL_JoystickSetVirtualButton(pad_, button, 0);
        frame();
    }
    void finger(long long id, Point at, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = id;
        event.tfinger.x = at.x / static_cast<float>(width());
        event.tfinger.y = at.y / static_cast<float>(height());
        event.tfinger.pressure = 1.0f;
        push(event);
    }
    void tap(const PixelRect& rect) {
        finger(1, centre(rect), true);
        frame();
        finger(1, centre(rect), false);
        frame();
    }

    // Presses what is drawn where `where` says (it may move: buttons pop in and pulse) the way
    // the device does.
    void press(const std::function<PixelRect()>& where, const std::string& what) {
        SCOPED_TRACE("pressing " + what + " in scene " + scene());
        auto focused = [&] { return game_->focus_rect() == where(); };
        switch (GetParam().device) {
            case Device::kTouch:
                return tap(where());
            case Device::kKeyboard:
                for (int i = 0; i < kMostMoves && !focused(); ++i)
                    tap_key(SDLK_TAB);
                ASSERT_TRUE(focused()) << "Tab never reaches " << what;
                return tap_key(SDLK_RETURN);
            case Device::kGamepad:
                for (int i = 0; i < kMostMoves && !focused(); ++i)
                    ASSERT_NO_FATAL_FAILURE(move_pad_towards(where(), what));
                ASSERT_TRUE(focused()) << "the d-pad never reaches " << what;
                return tap_pad(SDL_CONTROLLER_BUTTON_A);
        }
    }
    // Moves the focus one step nearer `rect` with the d-pad, as a player works a grid: up or
    // down to its row, then along the row; a move that leads away is taken back and the other
    // way tried.
    void move_pad_towards(const PixelRect& rect, const std::string& what) {
        const std::optional<PixelRect> from = game_->focus_rect();
        if (!from)
            return tap_pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        auto away = [&](const PixelRect& at) {
            return std::hypot(centre(rect).x - centre(at).x, centre(rect).y - centre(at).y);
        };
        const bool left = centre(rect).x < centre(*from).x;
        const bool up = centre(rect).y < centre(*from).y;
        const std::pair<SDL_GameControllerButton, SDL_GameControllerButton> along_row = {
            left ? SDL_CONTROLLER_BUTTON_DPAD_LEFT : SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
            left ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT : SDL_CONTROLLER_BUTTON_DPAD_LEFT};
        const std::pair<SDL_GameControllerButton, SDL_GameControllerButton> to_row = {
            up ? SDL_CONTROLLER_BUTTON_DPAD_UP : SDL_CONTROLLER_BUTTON_DPAD_DOWN,
            up ? SDL_CONTROLLER_BUTTON_DPAD_DOWN : SDL_CONTROLLER_BUTTON_DPAD_UP};
        const bool same_row = rect.y < from->y + from->height && from->y < rect.y + rect.height;
        for (const auto& [move, back] :
             {same_row ? along_row : to_row, same_row ? to_row : along_row}) {
            tap_pad(move);
            const std::optional<PixelRect> now = game_->focus_rect();
            if (now && away(*now) < away(*from))
                return;
            if (now != from)
                tap_pad(back);
            if (game_->focus_rect() != from)
                return;
        }
        FAIL() << "no d-pad move takes the focus nearer " << what;
    }

    // Presses the scene button at `path` once it takes presses, closing the full-screen ads
    // that come first as the player would.
    void press_button(const std::string& path) {
        auto ready = [&] {
            if (game_->ad_close_button())
                close_ad();
            SceneObject* object = find(path);
            UiButton* button = object ? object->get_component<UiButton>() : nullptr;
            return button &&
                   std::ranges::count(reachable_buttons(scenes(), width(), height()), button) == 1;
        };
        ASSERT_TRUE(run_until(ready, 15.0)) << path << " never takes a press";
        press([&] { return screen_rect(*find(path), width(), height()); }, path);
    }
    void press_setting(Action action, const std::string& what) {
        ASSERT_TRUE(game_->settings_screen().is_open());
        press(
            [&] {
                return game_->settings_screen()
                    .rect_of(action, game_->settings(), width(), height())
                    .value();
            },
            "the settings' " + what);
    }
    // Closes the full-screen ad on show as the device does: its close button, or B or Escape.
    void close_ad() {
        switch (GetParam().device) {
            case Device::kTouch:
                return tap(*game_->ad_close_button());
            case Device::kKeyboard:
                return tap_key(SDLK_ESCAPE);
            case Device::kGamepad:
                return tap_pad(SDL_CONTROLLER_BUTTON_B);
        }
    }
    // Holds the accelerator (the bound key, the right trigger, the pedal on screen) or lets go.
    void accelerate(bool on) {
        switch (GetParam().device) {
            case Device::kKeyboard:
                return key(SDLK_UP, on);
            case Device::kGamepad:
                SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, on ? 32767 : 0);
                return;
            case Device::kTouch: {
                SceneObject* pedal = find("/Canvas/Game Control/Accelerate");
                ASSERT_TRUE(pedal);
                return finger(2, centre(screen_rect(*pedal, width(), height())), on);
            }
        }
    }
    // Pauses the race: Escape, the pad's Start, or the pause button on screen.
    void pause() {
        switch (GetParam().device) {
            case Device::kKeyboard:
                return tap_key(SDLK_ESCAPE);
            case Device::kGamepad:
                return tap_pad(SDL_CONTROLLER_BUTTON_START);
            case Device::kTouch:
                return press_button("/Canvas/Game Control/Pause");
        }
    }

    // Saves what the player sees now, when asked to.
    void shot(const std::string& screen) {
        const char* dir = std::getenv("LAKERACE_PATH_SHOTS");
        if (!dir || !*dir)
            return;
        const std::string file = std::string(dir) + "/" + GetParam().name + "_" + screen + ".png";
        Status written = write_png(file, width(), height(), read_frame_pixels(width(), height()));
        EXPECT_TRUE(written.ok()) << written.message();
    }

    // Opens the settings from `button`, turns the music down a step, puts the window
    // fullscreen and back, switches the control hints over, and closes them again.
    void change_settings(const std::string& button) {
        const float music = game_->settings().music_volume;
        ASSERT_NO_FATAL_FAILURE(press_button(button));
        ASSERT_TRUE(game_->settings_screen().is_open()) << button << " opens no settings";
        shot("settings");
        ASSERT_NO_FATAL_FAILURE(press_setting(Action::kMusicDown, "music -"));
        EXPECT_NEAR(game_->settings().music_volume, music - 0.1f, 1e-4f);
        for (bool fullscreen : {true, false}) {
            ASSERT_NO_FATAL_FAILURE(press_setting(Action::kFullscreen, "fullscreen"));
            frame();
            EXPECT_EQ(game_->settings().fullscreen, fullscreen);
            EXPECT_EQ(game_->window().fullscreen(), fullscreen);
        }
        EXPECT_EQ(width(), GetParam().width) << "the window is not back to its size";
        EXPECT_EQ(height(), GetParam().height);
        const bool hints = game_->settings().control_hints;
        ASSERT_NO_FATAL_FAILURE(press_setting(Action::kHints, "control hints"));
        EXPECT_EQ(game_->settings().control_hints, !hints);
        ASSERT_NO_FATAL_FAILURE(press_setting(Action::kClose, "back"));
        EXPECT_FALSE(game_->settings_screen().is_open());
    }

    // The game's own log lines stay out of the test's output.
    ScopedLogCapture log_;
    TempDir dir_;
    std::shared_ptr<FakeClock> clock_;
    double frame_seconds_ = kFrameSeconds;
    std::unique_ptr<WindowGame> game_;
    SDL_Joystick* pad_ = nullptr;
};

TEST_P(PlayerPathTest, GoesFromTheTitleToAFinishedChampionshipRace) {
    const float music = game_->settings().music_volume;
    // The title, then the start panel.
    ASSERT_TRUE(run_until([&] { return shown("/Canvas/GameStart"); }, 10.0));
    shot("menu");
    ASSERT_NO_FATAL_FAILURE(change_settings("/Canvas/Settings"));
    ASSERT_NO_FATAL_FAILURE(press_button("/Canvas/GameStart/Start"));
    ASSERT_TRUE(run_until([&] { return game_->ad_close_button().has_value(); }, 5.0))
        << "no interstitial on the way to the garage";
    shot("interstitial");
    ASSERT_NO_FATAL_FAILURE(close_ad());
    ASSERT_TRUE(run_until([&] { return scene() == "garage"; }, 5.0)) << scene();
    run(0.5);
    shot("garage");
    ASSERT_NO_FATAL_FAILURE(press_button("/Canvas/Select"));
    ASSERT_TRUE(run_until([&] { return shown("/Canvas/ModePanel"); }, 5.0)) << scene();
    ASSERT_NO_FATAL_FAILURE(press_button("/Canvas/ModePanel/Championship"));
    ASSERT_TRUE(run_until([&] { return shown("/Canvas/LevelPanel"); }, 2.0));
    shot("level_select");
    ASSERT_NO_FATAL_FAILURE(press_button("/Canvas/LevelPanel/Level1"));
    ASSERT_TRUE(run_until([&] { return scene() == "race_track_lake"; }, 10.0)) << scene();
    if (game_->ad_close_button()) {
        ASSERT_NO_FATAL_FAILURE(close_ad());
    }

    // Driving: the device's accelerator moves the car off the grid.
    GameManager* race = game_->engine().scenes().find_component<GameManager>();
    ASSERT_TRUE(race && race->GetplayerCar);
    CarController* car = race->GetplayerCar->get_component<CarController>();
    ASSERT_TRUE(car);
    ASSERT_TRUE(run_until([&] { return shown("/Canvas/Game Control/Pause"); }, 15.0))
        << "the race never hands over the wheel";
    // The hints were switched off in the menu's settings.
    auto hint_shown = [&] {
        return find("/Canvas/Game Control/Controls Hint")->get_component<TextLabel>()->is_running();
    };
    ASSERT_NO_FATAL_FAILURE(accelerate(true));
    run(2.0);
    EXPECT_GT(car->speed(), 3.0f) << "the accelerator does not move the car";
    EXPECT_FALSE(hint_shown());
    shot("race");
    ASSERT_NO_FATAL_FAILURE(accelerate(false));

    // Paused, the settings changed again from the pause panel, and resumed.
    ASSERT_NO_FATAL_FAILURE(pause());
    ASSERT_TRUE(shown("/Canvas/Pause Panel"));
    EXPECT_EQ(game_->engine().time().time_scale(), 0.0);
    shot("pause");
    ASSERT_NO_FATAL_FAILURE(change_settings("/Canvas/Pause Panel/Settings"));
    ASSERT_NO_FATAL_FAILURE(press_button("/Canvas/Pause Panel/Resume"));
    EXPECT_FALSE(shown("/Canvas/Pause Panel"));
    run(0.5);
    // A touch player drives with the pads: the keys' hint is not for them.
    EXPECT_EQ(hint_shown(), GetParam().device != Device::kTouch)
        << "the hints switched back on do not show, or show to a touch player";
    EXPECT_GT(game_->engine().time().time_scale(), 0.0);

    // The autopilot drives the rest of the race to one of its two ends.
    race->GetplayerCar->get_component<CarAIControl>()->set_enabled(true);
    frame_seconds_ = kAutopilotFrameSeconds;
    ASSERT_TRUE(run_until(
        [&] { return shown("/Canvas/Level Complete Panel") || shown("/Canvas/Failed Panel"); },
        600.0))
        << "the race never ends";
    const std::string ending =
        shown("/Canvas/Level Complete Panel") ? "Level Complete Panel" : "Failed Panel";
    frame_seconds_ = kFrameSeconds;
    run(1.0);
    shot(ending == "Failed Panel" ? "failed" : "level_complete");
    ASSERT_NO_FATAL_FAILURE(press_button("/Canvas/" + ending + "/Main Menu"));
    ASSERT_TRUE(run_until([&] { return scene() == "Loadingscene"; }, 10.0)) << scene();
    const Settings saved =
        SettingsFile(dir_.path() / "config" / "lakerace" / SettingsFile::kFileName).load();
    EXPECT_NEAR(saved.music_volume, music - 0.2f, 1e-4f) << "the two steps down are not kept";
    EXPECT_FALSE(saved.fullscreen);
    std::cout << GetParam().name << ": the race ended on the " << ending << "\n";
}

INSTANTIATE_TEST_SUITE_P(Devices, PlayerPathTest,
                         ::testing::Values(PathCase{"Keyboard4x3", Device::kKeyboard, 640, 480},
                                           PathCase{"Keyboard16x9", Device::kKeyboard, 854, 480},
                                           PathCase{"Keyboard21x9", Device::kKeyboard, 1120, 480},
                                           PathCase{"Gamepad4x3", Device::kGamepad, 640, 480},
                                           PathCase{"Gamepad16x9", Device::kGamepad, 854, 480},
                                           PathCase{"Gamepad21x9", Device::kGamepad, 1120, 480},
                                           PathCase{"Touch4x3", Device::kTouch, 640, 480},
                                           PathCase{"Touch16x9", Device::kTouch, 854, 480},
                                           PathCase{"Touch21x9", Device::kTouch, 1120, 480}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lakerace
