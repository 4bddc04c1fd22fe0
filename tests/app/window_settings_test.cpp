// The window's settings keep Settings' Fullscreen row on what the window truly is: a window put
// fullscreen or back by someone else (the desktop, the browser's own gestures) is shown so once
// the game's own request has had time to come true, and a player's change asks the window once.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <memory>
#include <optional>
#include <string>

#include "app/frontend/game_window.h"
#include "app/frontend/window_settings.h"
#include "platform/core/engine.h"
#include "platform/core/settings_file.h"
#include "platform/core/time.h"
#include "platform/core/user_dirs.h"
#include "support/test_files.h"

namespace lakerace {
namespace {

// More frames than a fullscreen request is given to come true.
constexpr int kSettled = 60;

class WindowSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (const char* config = getenv("XDG_CONFIG_HOME"))
            config_before_ = config;
        setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1);
        std::string error;
        window_ = GameWindow::open("settings test", 640, 360, /*fullscreen=*/false, error);
        if (!window_)
            GTEST_SKIP() << "SDL cannot open an OpenGL ES 3.0 window here: " << error;
    }
    void TearDown() override {
        if (config_before_)
            setenv("XDG_CONFIG_HOME", config_before_->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }

    void frames(WindowSettings& settings, int count) {
        for (int i = 0; i < count; ++i)
            settings.apply(*window_);
    }
    Settings saved() const {
        return SettingsFile(*user_config_dir() / SettingsFile::kFileName).load();
    }

    TempDir config_;
    std::optional<std::string> config_before_;
    FakeClock clock_;
    Engine engine_{clock_};
    std::unique_ptr<GameWindow> window_;
};

TEST_F(WindowSettingsTest, AWindowTakenOutOfFullscreenByTheDesktopShowsOffAndKeepsItOnTheNextSave) {
    WindowSettings settings(engine_, /*fullscreen_asked=*/true);
    frames(settings, kSettled);
    ASSERT_TRUE(window_->fullscreen());
    EXPECT_TRUE(settings.current().fullscreen) << "--fullscreen fills the screen: Settings says On";

    window_->set_fullscreen(false);
    frames(settings, 1);
    EXPECT_FALSE(settings.current().fullscreen);
    EXPECT_FALSE(window_->fullscreen()) << "showing the window's state must not ask again";

    settings.current().music_volume = 0.3f;
    frames(settings, 1);
    EXPECT_FALSE(saved().fullscreen);
    EXPECT_FLOAT_EQ(saved().music_volume, 0.3f);
}

TEST_F(WindowSettingsTest, APlayersChangeIsAskedOnceAndNotUndoneWhileItComesTrue) {
    WindowSettings settings(engine_, /*fullscreen_asked=*/false);
    frames(settings, kSettled);
    settings.current().fullscreen = true;
    frames(settings, 1);
    EXPECT_TRUE(window_->fullscreen());
    EXPECT_TRUE(saved().fullscreen);

    // The desktop puts it back at once, as a window manager may: the player's choice stands for
    // the frames a request is given, and then the window's state is shown.
    window_->set_fullscreen(false);
    frames(settings, 1);
    EXPECT_TRUE(settings.current().fullscreen);
    EXPECT_FALSE(window_->fullscreen()) << "the request is not repeated every frame";
    frames(settings, kSettled);
    EXPECT_FALSE(settings.current().fullscreen);
}

TEST_F(WindowSettingsTest, AWindowPutFullscreenFromOutsideShowsOn) {
    WindowSettings settings(engine_, /*fullscreen_asked=*/false);
    frames(settings, kSettled);
    window_->set_fullscreen(true);
    frames(settings, 1);
    EXPECT_TRUE(settings.current().fullscreen);
    EXPECT_FALSE(saved().fullscreen) << "only shown: nothing else changed, nothing is saved";
}

}  // namespace
}  // namespace lakerace
