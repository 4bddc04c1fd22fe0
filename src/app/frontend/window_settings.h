// The player's settings in the window: read from the settings file at start and provided as the
// Settings service, the settings screen over the game, and each frame whatever changed saved
// and the window put fullscreen or back.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/frontend/settings_screen.h"
#include "platform/core/settings.h"
#include "platform/core/settings_file.h"

namespace lakerace {

class Engine;
class GameWindow;
class UiButton;

class WindowSettings {
  public:
    // The name of a scene button that opens the settings screen.
    static constexpr char kSettingsButton[] = "Settings";

    // `fullscreen_asked`: --fullscreen, which fills the screen from the start whatever was saved.
    WindowSettings(Engine& engine, bool fullscreen_asked);

    Settings& current() { return *settings_; }
    const Settings& current() const { return *settings_; }
    SettingsScreen& screen() { return screen_; }
    const SettingsScreen& screen() const { return screen_; }
    // Whether pressing `button` opens the settings screen (and does so) instead of pressing it.
    bool open_for(const UiButton* button);
    void take_keys(const std::vector<std::string>& key_names);
    // Saves what changed since the last frame and puts the window in the mode asked for; once a
    // request has had time to come true, a window put fullscreen or back by the browser or the
    // desktop is shown so in the settings.
    void apply(GameWindow& window);

  private:
    std::shared_ptr<Settings> settings_;
    std::optional<SettingsFile> file_;
    // Frames a fullscreen request may take to come true (a browser's is asynchronous) before
    // the window's own state is believed again.
    static constexpr int kFullscreenSettleFrames = 30;

    Settings saved_;
    // The mode the window is put in on the first frame: the saved one, or --fullscreen's.
    std::optional<bool> first_fullscreen_;
    int settle_frames_ = 0;
    SettingsScreen screen_;
};

}  // namespace lakerace
