// The game in a window: one engine frame per displayed frame on the steady clock, the world and
// the user interface drawn after it, and the player's keys, gamepad, clicks and touches fed in,
// until the window is closed or the player confirms quitting in the menu. Who calls `frame()` is
// the frame loop's business: a plain loop on the desktop, the browser's animation frames on the
// web (desktop_frame_loop.cpp or browser_frame_loop.cpp, whichever the program links).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>

#include "app/frontend/ad_overlay.h"
#include "app/frontend/game_audio.h"
#include "app/frontend/game_window.h"
#include "app/frontend/screen_navigation.h"
#include "app/frontend/tilt_steering.h"
#include "app/frontend/window_gui_painter.h"
#include "app/frontend/window_input.h"
#include "app/frontend/window_notices.h"
#include "app/frontend/window_settings.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/render/scene_target.h"
#include "platform/render/ui_renderer.h"
#include "platform/render/world_renderer.h"

namespace lakerace {

class LocalAnalyticsSdk;
class SimulatedAdsSdk;
struct DriveInput;
struct TouchScreen;
struct GameSetup;
class UiButton;

struct WindowGameOptions {
    // Non-empty: draw `frames` frames, write the last one to this PNG and quit.
    std::filesystem::path screenshot = {};
    int frames = 30;
    // The window's size in window units, and whether it fills the screen instead.
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // The clock the frames are timed by; empty: the steady clock. Tests step a FakeClock.
    std::shared_ptr<Clock> clock = nullptr;
};

// Whether a window can be shown here: on the desktop, DISPLAY or WAYLAND_DISPLAY is set or SDL
// is told to draw offscreen; in a browser, always.
bool display_available();

// What the device offers the player: a keyboard (until a key is pressed, a phone is taken to
// have none) and tilt steering.
struct DeviceOffers {
    bool keyboard = true;
    bool tilt = false;
};
DeviceOffers device_offers();
// Asks the player to let the game read the device's orientation, where the platform asks.
void ask_for_tilt();

// Draws a frame after the engine ran it: the world (through `scene` at the render scale and edge
// smoothing the quality setting gives a screen of `pixel_ratio`, or straight on the screen
// without one), the user interface, then the GUI pass's textures on top.
void draw_game_frame(Engine& engine, const WindowGuiPainter& painter, WorldRenderer& world,
                     UiRenderer& ui, int width, int height, SceneTarget* scene = nullptr,
                     float pixel_ratio = 1.0f);

// The exit status; nothing when no window could be opened (the reason is on `err`), so the
// caller can run headless instead. In a browser it hands the frames to the page and does not
// return.
std::optional<int> run_window_game(const GameSetup& setup, const WindowGameOptions& options,
                                   std::ostream& err);

// The game window, or nothing with the reason on `err`.
std::unique_ptr<GameWindow> open_game_window(const WindowGameOptions& options, std::ostream& err);

class WindowGame {
  public:
    // Starts the game in an open window; nothing, with the reason on `err`, when the renderers
    // or the game cannot start.
    static std::unique_ptr<WindowGame> start(std::unique_ptr<GameWindow> window,
                                             const GameSetup& setup,
                                             const WindowGameOptions& options, std::ostream& err);
    ~WindowGame();
    WindowGame(const WindowGame&) = delete;
    WindowGame& operator=(const WindowGame&) = delete;

    // Takes the input, runs and draws one frame and shows it; the exit status once the game is
    // over (closed, quit, or its screenshot written).
    std::optional<int> frame();

    Engine& engine() { return engine_; }
    const GameWindow& window() const { return *window_; }
    SettingsScreen& settings_screen() { return settings_->screen(); }
    const Settings& settings() const { return settings_->current(); }
    // Where the keyboard and gamepad focus is highlighted, in drawable pixels: on the settings
    // screen while it is open, else on the quit confirmation or a scene button.
    std::optional<PixelRect> focus_rect();
    // The close button of the full-screen ad on show, in drawable pixels.
    std::optional<PixelRect> ad_close_button() const;
    // The device's orientation, as its sensor last reported it.
    void set_tilt(const DeviceTilt& tilt) { tilt_ = tilt; }

  private:
    WindowGame(std::unique_ptr<GameWindow> window, const GameSetup& setup,
               const WindowGameOptions& options, std::ostream& err);
    void press(UiButton* button);
    void close_ad(bool close);

    // The window comes first and goes last: the renderers need its GL context.
    std::unique_ptr<GameWindow> window_;
    WorldRenderer world_;
    UiRenderer ui_;
    SceneTarget scene_target_;
    std::shared_ptr<Clock> clock_;
    Engine engine_;
    std::shared_ptr<WindowGuiPainter> painter_;
    std::shared_ptr<TouchScreen> touch_screen_;
    GameAudio audio_;
    WindowInput input_;
    ScreenNavigation navigation_;
    std::unique_ptr<WindowSettings> settings_;
    SimulatedAdsSdk* ads_ = nullptr;  // the simulated ads it draws; a real SDK draws its own
    LocalAnalyticsSdk* analytics_ = nullptr;
    AdOverlay ad_overlay_;
    PassingNotices passing_notices_;
    DriveInput* drive_ = nullptr;
    DeviceOffers offers_;
    std::optional<DeviceTilt> tilt_;
    bool tilt_steering_ = false;  // as last seen, to ask for the sensor when it is turned on
    WindowGameOptions options_;
    std::ostream& err_;
    int frame_ = 0;
};

}  // namespace lakerace
