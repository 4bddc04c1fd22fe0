#include "app/frontend/window_settings.h"

#include "app/frontend/game_window.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/user_dirs.h"
#include "platform/prefs/saved_files.h"
#include "platform/ui/ui_button.h"

namespace lakerace {

WindowSettings::WindowSettings(Engine& engine, bool fullscreen_asked) {
    if (std::optional<std::filesystem::path> dir = user_config_dir())
        file_.emplace(*dir / SettingsFile::kFileName);
    else
        debug_log::warning(
            "no config directory for the settings (set XDG_CONFIG_HOME or HOME); they are not "
            "kept after this run");
    saved_ = file_ ? file_->load() : Settings{};
    settings_ = std::make_shared<Settings>(saved_);
    first_fullscreen_ = settings_->fullscreen || fullscreen_asked;
    engine.services().provide<Settings>(settings_);
}

bool WindowSettings::open_for(const UiButton* button) {
    if (!button || button->object().name() != kSettingsButton)
        return false;
    screen_.open();
    return true;
}

void WindowSettings::take_keys(const std::vector<std::string>& key_names) {
    for (const std::string& name : key_names)
        screen_.take_key(name, *settings_);
}

void WindowSettings::apply(GameWindow& window) {
    if (first_fullscreen_) {
        window.set_fullscreen(*first_fullscreen_);
        first_fullscreen_.reset();
        settle_frames_ = kFullscreenSettleFrames;
    } else if (settle_frames_ > 0) {
        --settle_frames_;
    } else if (settings_->fullscreen == saved_.fullscreen &&
               window.fullscreen() != settings_->fullscreen) {
        // Put fullscreen or back by the browser or the desktop (a page's first touch, Escape, a
        // swipe), or a request refused: Settings shows what the window is, and saves it with
        // whatever is saved next.
        settings_->fullscreen = saved_.fullscreen = window.fullscreen();
    }
    if (*settings_ == saved_)
        return;
    if (settings_->fullscreen != saved_.fullscreen) {
        window.set_fullscreen(settings_->fullscreen);
        settle_frames_ = kFullscreenSettleFrames;
    }
    saved_ = *settings_;
    if (!file_)
        return;
    Status written = file_->save(saved_);
    if (!written.ok())
        debug_log::warning(written.message());
    // In a browser the settings folder is in the saved progress's storage: copy it there.
    persist_saved_files();
}

}  // namespace lakerace
