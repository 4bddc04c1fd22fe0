/*
 * Carries the game from an open window to the screen, one frame at a time. `WindowGame::start`
 * builds the renderers and the engine, starts the game and looks up the services that `frame` then
 * uses on later calls. Each `frame` polls the input, offers it to the ad, then the settings, then
 * the menu navigation and scene buttons, runs the engine and draws the result. Button presses are
 * posted to the engine's executor, while driving input goes through a shared `DriveInput` that is
 * rewritten before the engine runs.
 */
#include "app/frontend/window_game.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "app/frontend/ad_overlay.h"
#include "app/frontend/game_audio.h"
#include "app/frontend/game_window.h"
#include "app/frontend/screen_navigation.h"
#include "app/frontend/touch_drive.h"
#include "app/frontend/window_gui_painter.h"
#include "app/frontend/window_input.h"
#include "app/frontend/window_notices.h"
#include "app/frontend/window_settings.h"
#include "app/game_setup.h"
#include "platform/ads_sdk/simulated/simulated_ads_sdk.h"
#include "platform/analytics_sdk/local/local_analytics_sdk.h"
#include "platform/audio/play_sound.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/font_atlas.h"
#include "platform/render/frame_pixels.h"
#include "platform/render/png_file.h"
#include "platform/render/scene_target.h"
#include "platform/render/ui_draw_list.h"
#include "platform/render/ui_hit_test.h"
#include "platform/render/ui_renderer.h"
#include "platform/render/world_renderer.h"
#include "platform/ui/touch_pad.h"
#include "platform/ui/ui_button.h"
#include "platform/vehicle/car_user_control.h"
#include "platform/vehicle/drive_input.h"
#include "state/names.h"

namespace lakerace {

namespace {

constexpr char kWindowTitle[] = "Lake Race";

// Presses go through the main-thread executor, so they act inside the next frame as any other
// posted step, and a button destroyed in between is simply skipped. A press that goes through
// clicks; one on a button that refuses it (a locked level or car) buzzes.
void post_press(Engine& engine, UiButton* button) {
    // Null means no button, so callers can pass on the result of a lookup without testing it.
    if (!button)
        return;
    Handle<UiButton> target(button);
    engine.executor().post([target] {
        if (UiButton* live = target.get()) {
            std::string_view clip = live->press() ? sound::kClick : sound::kLocked;
            play_sound(*live, {.clip = {std::string(clip)}});
        }
    });
}

}  // namespace

void draw_game_frame(Engine& engine, const WindowGuiPainter& painter, WorldRenderer& world,
                     UiRenderer& ui, int width, int height, SceneTarget* scene, float pixel_ratio) {
    const SceneManager& scenes = engine.scenes();
    // With no `Settings` service the frame is drawn at high quality.
    const Settings* settings = engine.services().find<Settings>();
    const GraphicsQuality quality = settings ? settings->quality : GraphicsQuality::high;
    if (scene) {
        scene->begin(width, height, scene_render_scale(quality, pixel_ratio),
                     scene_edges_smoothed(quality, scene->gl_renderer()));
        // The world is drawn at the target's own size, which the render scale can make different
        // from the window's; the interface below is laid out for the window's size either way.
        world.draw(scenes, scene->width(), scene->height(), quality, engine.time().game_time());
        scene->finish();
    } else {
        world.draw(scenes, width, height, quality, engine.time().game_time());
    }
    ui.begin(width, height);
    ui.draw(build_ui_draw_list(scenes, width, height));
    // The textures keep the order in which the GUI pass recorded them, so a later one covers an
    // earlier one.
    for (const WindowGuiPainter::Draw& draw : painter.draws())
        ui.draw_texture(draw.texture.path, draw.rect);
}

std::unique_ptr<GameWindow> open_game_window(const WindowGameOptions& options, std::ostream& err) {
    std::string error;
    std::unique_ptr<GameWindow> window =
        GameWindow::open(kWindowTitle, options.width, options.height, options.fullscreen, error);
    if (!window)
        err << "lakerace: cannot open the game window: " << error << "\n";
    return window;
}

std::unique_ptr<WindowGame> WindowGame::start(std::unique_ptr<GameWindow> window,
                                              const GameSetup& setup,
                                              const WindowGameOptions& options, std::ostream& err) {
    // The game owns the window from here on, so each null return below also destroys the window;
    // the caller has to open another to try again.
    std::unique_ptr<WindowGame> game(new WindowGame(std::move(window), setup, options, err));
    if (!game->world_.valid() || !game->ui_.valid()) {
        err << "lakerace: the renderer does not start: " << game->world_.error()
            << game->ui_.error() << "\n";
        return nullptr;
    }
    // The caller's setup is const, so the window's own painter and pixel ratio go into a copy.
    GameSetup window_setup = setup;
    window_setup.painter = game->painter_;
    // A banner takes the same share of a phone's screen at any pixel ratio, as the UI does.
    window_setup.screen_density = game->window_->pixel_ratio();
    if (!start_game(game->engine_, window_setup, err))
        return nullptr;
    debug_log::info(fmt::format("lakerace: the window shows scene \"{}\"",
                                game->engine_.scenes().active()->name()));
    // The address is kept for the later frames, so this `DriveInput` has to stay in place as long
    // as `frame` is called.
    game->drive_ = &game->engine_.services().get<DriveInput>();
    game->settings_ = std::make_unique<WindowSettings>(game->engine_, options.fullscreen);
    game->offers_ = device_offers();
    game->settings_->screen().offer(
        {.key_bindings = game->offers_.keyboard, .tilt = game->offers_.tilt});
    // Starting from the current setting makes `frame` ask for the sensor when tilt steering is
    // switched on during play, not because it was on already.
    game->tilt_steering_ = game->settings_->current().tilt_steering;
    // `find` may give null here, for instance when another ads SDK is in use, so later uses of
    // both pointers test them first.
    game->ads_ = game->engine_.services().find<SimulatedAdsSdk>();
    game->analytics_ = game->engine_.services().find<LocalAnalyticsSdk>();
    // The touch pads stay out of sight until the player touches the screen.
    game->engine_.services().provide<TouchScreen>(game->touch_screen_);
    return game;
}

// Members are built in the order the class declares them, not the order of this list: the clock
// must be declared before the engine and the engine before the audio. `setup.assets` must not be
// null, and `err` is kept by reference, so the stream must outlive the game.
WindowGame::WindowGame(std::unique_ptr<GameWindow> window, const GameSetup& setup,
                       const WindowGameOptions& options, std::ostream& err)
    : window_(std::move(window)),
      world_(*setup.assets),
      ui_(*setup.assets, kDefaultFont, kBoldFont),
      clock_(options.clock ? options.clock : std::make_shared<SteadyClock>()),
      engine_(*clock_),
      painter_(std::make_shared<WindowGuiPainter>()),
      touch_screen_(std::make_shared<TouchScreen>()),
      audio_(engine_, &err),
      ad_overlay_(AdsSdkSettings{}.reward_after),
      options_(options),
      err_(err) {
    // Gives the painter the window's size before `start_game` runs; until this call it reports a
    // screen of 0 x 0.
    painter_->begin_frame(window_->drawable_width(), window_->drawable_height());
}

WindowGame::~WindowGame() = default;

std::optional<PixelRect> WindowGame::ad_close_button() const {
    if (!ad_overlay_.covers_screen())
        return std::nullopt;
    return ad_overlay_.close_button(window_->drawable_width(), window_->drawable_height());
}

std::optional<PixelRect> WindowGame::focus_rect() {
    const int width = window_->drawable_width();
    const int height = window_->drawable_height();
    if (settings_->screen().is_open())
        return settings_->screen().focus_rect(settings_->current(), width, height);
    return navigation_.focus_rect(engine_.scenes(), width, height);
}

void WindowGame::press(UiButton* button) {
    // The settings get the button first, and one they open for is not posted as an ordinary press
    // as well.
    if (!settings_->open_for(button))
        post_press(engine_, button);
}

void WindowGame::close_ad(bool close) {
    // The overlay can take an input without closing the ad, so callers hand its `close` flag
    // straight over and nothing happens when it is false.
    if (close && ads_)
        (void)ads_->close_full_screen_ad();
}

std::optional<int> WindowGame::frame() {
    ++frame_;
    // The size is read once and used for touches, layout and drawing alike, so they agree within
    // the frame; a change while it is under way is taken up by the next call.
    int width = window_->drawable_width();
    int height = window_->drawable_height();
    input_.poll(window_->pixel_ratio(), width, height);
    if (input_.quit_requested())
        return 0;
    // Keys first: the press that starts a key binding must not be the key it binds.
    settings_->take_keys(input_.key_names());
    if (!offers_.keyboard && !input_.key_names().empty()) {
        // Stays on for the rest of the run, so the key bindings are offered once, at the first key
        // press.
        offers_.keyboard = true;
        settings_->screen().offer({.key_bindings = true, .tilt = offers_.tilt});
    }
    // Without threads the SDKs' events run here (elsewhere these do nothing).
    if (analytics_)
        analytics_->pump();
    if (ads_) {
        // Pumped before the overlay is updated, so that an ad whose state changes in these events
        // is shown, and takes input, in this same frame.
        ads_->pump();
        ad_overlay_.update(ads_->screen(), clock_->now_seconds());
    }
    navigation_.settle_focus(engine_.scenes(), width, height);
    // While a car is driven its keys only drive: braking as a panel appears must not press it.
    const bool driving = engine_.scenes().find_component<CarUserControl>() != nullptr;
    // Shared by both loops: each menu command replaces it, while `take_pointer` may fill it in,
    // which is why `quit` is tested again after the pointer presses.
    NavOutcome outcome;
    for (const InputCommand& input : input_.commands()) {
        const NavCommand command = input.command;
        // Only presses are dropped. With Space bound to the brake, Space does nothing in the menus
        // while driving, but an unbound Enter still presses, and arrows and Escape keep their menu
        // meaning.
        if (driving && command == NavCommand::kPress &&
            is_driving_key(settings_->current().keys, input.key))
            continue;
        bool close = false;
        if (ad_overlay_.take_command(command, close)) {
            close_ad(close);
            continue;
        }
        // An open settings screen takes the whole command, so the focus in the scene behind it
        // does not move.
        if (settings_->screen().is_open()) {
            settings_->screen().handle(command, settings_->current(), width, height);
            continue;
        }
        outcome = navigation_.handle(command, engine_.scenes(), width, height);
        press(outcome.press);
        if (outcome.quit)
            return 0;
    }
    for (const PointerPress& pointer : input_.presses()) {
        bool close = false;
        if (ad_overlay_.take_pointer(pointer.x, pointer.y, width, height, close)) {
            close_ad(close);
            continue;
        }
        // The chain stops at the first layer that takes the press; the scene is searched for a
        // button under the pointer when neither the settings nor the navigation wants it.
        if (!settings_->screen().take_pointer(pointer.x, pointer.y, settings_->current(), width,
                                              height) &&
            !navigation_.take_pointer(pointer.x, pointer.y, width, height, outcome))
            press(button_under_pointer(engine_.scenes(), width, height, pointer.x, pointer.y));
    }
    if (outcome.quit)
        return 0;
    // Posted directly rather than through `press`, so losing the focus does not go through the
    // settings' check for a button that opens them.
    if (input_.focus_lost())
        post_press(engine_, navigation_.focus_lost(engine_.scenes(), width, height).press);
    settings_->apply(*window_);
    const Settings& settings = settings_->current();
    // Compares with the last frame to catch the change from off to on. Leaving tilt on does not
    // ask again; switching it off and on does.
    if (settings.tilt_steering && !tilt_steering_)
        ask_for_tilt();
    tilt_steering_ = settings.tilt_steering;
    // Written before `run_frame`, so the engine sees this frame's input. `drive_` is replaced
    // whole, which lets go of controls released since the last frame. Left and right held together
    // cancel to 0, and tilt may then steer.
    touch_screen_->touched = input_.touched();
    *drive_ = combine_drive(input_.drive(settings.keys),
                            touch_drive(engine_.scenes(), width, height, input_.fingers()));
    // Keys and pads steer over the tilt.
    if (settings.tilt_steering && tilt_ && drive_->steer == 0.0f)
        drive_->steer = tilt_steer(*tilt_, settings.tilt_sensitivity);

    // Must come before the engine runs: the GUI pass records its textures during `run_frame`, and
    // clearing them later would lose them before they are drawn.
    painter_->begin_frame(width, height);
    engine_.run_frame();
    audio_.update();
    draw_game_frame(engine_, *painter_, world_, ui_, width, height, &scene_target_,
                    window_->pixel_ratio());
    // Each of these draws goes over the ones before it, which puts the notices on top.
    ui_.draw(ad_overlay_.draw(width, height));
    ui_.draw(navigation_.overlay(engine_.scenes(), width, height));
    ui_.draw(settings_->screen().overlay(settings_->current(), width, height));
    // Updated before `on_show` is read, so new failures appear in this frame and expired ones are
    // gone. `on_show` returns copies, so moving the strings out leaves the stored lines intact.
    passing_notices_.update(engine_, clock_->now_seconds());
    std::vector<std::string> notices = window_notices(engine_);
    for (std::string& line : passing_notices_.on_show())
        notices.push_back(std::move(line));
    ui_.draw(notice_band(notices, width, height));

    // `frame_` was raised at the start of this call, so `frames` = 30 writes the 30th frame. The
    // pixels are read before any swap, since the back buffer's contents are not defined after one.
    if (!options_.screenshot.empty() && frame_ >= options_.frames) {
        Status written =
            write_png(options_.screenshot, width, height, read_frame_pixels(width, height));
        if (!written.ok()) {
            err_ << "lakerace: " << written.message() << "\n";
            return 1;
        }
        return 0;
    }
    window_->swap();
    return std::nullopt;
}

}  // namespace lakerace
