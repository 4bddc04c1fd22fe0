#include "app/frontend/window_game.h"

#include <cstdlib>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "app/frontend/ad_overlay.h"
#include "app/frontend/exit_watchdog.h"
#include "app/frontend/game_audio.h"
#include "app/frontend/game_window.h"
#include "app/frontend/screen_navigation.h"
#include "app/frontend/touch_drive.h"
#include "app/frontend/window_gui_painter.h"
#include "app/frontend/window_input.h"
#include "app/frontend/window_notices.h"
#include "app/frontend/window_settings.h"
#include "app/game_setup.h"
#include "platform/ads_sdk/ads_sdk.h"
#include "platform/audio/play_sound.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/font_atlas.h"
#include "platform/render/frame_pixels.h"
#include "platform/render/png_file.h"
#include "platform/render/ui_draw_list.h"
#include "platform/render/ui_hit_test.h"
#include "platform/render/ui_renderer.h"
#include "platform/render/world_renderer.h"
#include "platform/ui/touch_pad.h"
#include "platform/ui/ui_button.h"
#include "platform/vehicle/drive_input.h"
#include "state/names.h"

namespace lakerace {

namespace {

constexpr char kWindowTitle[] = "Lake Race";

// Presses go through the main-thread executor, so they act inside the next frame as any other
// posted step, and a button destroyed in between is simply skipped. A press that goes through
// clicks; one on a button that refuses it (a locked level or car) buzzes.
void post_press(Engine& engine, UiButton* button) {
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

bool display_available() {
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return set("DISPLAY") || set("WAYLAND_DISPLAY") ||
           (driver && std::string(driver) == "offscreen");
}

void draw_game_frame(Engine& engine, const WindowGuiPainter& painter, WorldRenderer& world,
                     UiRenderer& ui, int width, int height) {
    const SceneManager& scenes = engine.scenes();
    const Settings* settings = engine.services().find<Settings>();
    world.draw(scenes, width, height, settings ? settings->quality : GraphicsQuality::high,
               engine.time().game_time());
    ui.begin(width, height);
    ui.draw(build_ui_draw_list(scenes, width, height));
    for (const WindowGuiPainter::Draw& draw : painter.draws())
        ui.draw_texture(draw.texture.path, draw.rect);
}

std::optional<int> run_window_game(const GameSetup& setup, const WindowGameOptions& options,
                                   std::ostream& err) {
    std::string error;
    // Declared first so it still watches while the window is torn down.
    std::unique_ptr<ExitWatchdog> watchdog;
    std::unique_ptr<GameWindow> window =
        GameWindow::open(kWindowTitle, options.width, options.height, options.fullscreen, error);
    if (!window) {
        err << "lakerace: cannot open the game window: " << error << "\n";
        return std::nullopt;
    }
    watchdog = std::make_unique<ExitWatchdog>();
    WorldRenderer world(*setup.assets);
    UiRenderer ui(*setup.assets, kDefaultFont);
    if (!world.valid() || !ui.valid()) {
        err << "lakerace: the renderer does not start: " << world.error() << ui.error() << "\n";
        return 1;
    }

    SteadyClock clock;
    Engine engine(clock);
    auto painter = std::make_shared<WindowGuiPainter>();
    painter->begin_frame(window->drawable_width(), window->drawable_height());
    GameAudio audio(engine, true);
    GameSetup window_setup = setup;
    window_setup.painter = painter;
    if (!start_game(engine, window_setup, err))
        return 1;
    debug_log::info(
        fmt::format("lakerace: the window shows scene \"{}\"", engine.scenes().active()->name()));
    DriveInput& drive = engine.services().get<DriveInput>();

    WindowInput input;
    ScreenNavigation navigation;
    WindowSettings settings(engine, options.fullscreen);
    // The touch pads stay out of sight until the player touches the screen.
    auto touch_screen = std::make_shared<TouchScreen>();
    engine.services().provide<TouchScreen>(touch_screen);
    AdsSdk* ads = engine.services().find<AdsSdk>();
    AdOverlay ad_overlay(AdsSdkSettings{}.reward_after);
    auto close_ad = [&](bool close) {
        if (close && ads)
            (void)ads->close_full_screen_ad();
    };
    auto press = [&](UiButton* button) {
        if (!settings.open_for(button))
            post_press(engine, button);
    };
    for (int frame = 1;; ++frame) {
        int width = window->drawable_width();
        int height = window->drawable_height();
        input.poll(window->pixel_ratio(), width, height);
        if (input.quit_requested() || watchdog->stop_requested())
            break;
        // Keys first: the press that starts a key binding must not be the key it binds.
        settings.take_keys(input.key_names());
        if (ads)
            ad_overlay.update(ads->screen(), clock.now_seconds());
        NavOutcome outcome;
        for (NavCommand command : input.commands()) {
            bool close = false;
            if (ad_overlay.take_command(command, close)) {
                close_ad(close);
                continue;
            }
            if (settings.screen().is_open()) {
                settings.screen().handle(command, settings.current(), width, height);
                continue;
            }
            outcome = navigation.handle(command, engine.scenes(), width, height);
            press(outcome.press);
            if (outcome.quit)
                break;
        }
        for (const PointerPress& pointer : input.presses()) {
            bool close = false;
            if (ad_overlay.take_pointer(pointer.x, pointer.y, width, height, close)) {
                close_ad(close);
                continue;
            }
            if (!settings.screen().take_pointer(pointer.x, pointer.y, settings.current(), width,
                                                height) &&
                !navigation.take_pointer(pointer.x, pointer.y, width, height, outcome))
                press(button_under_pointer(engine.scenes(), width, height, pointer.x, pointer.y));
        }
        if (outcome.quit)
            break;
        if (input.focus_lost())
            post_press(engine, navigation.focus_lost(engine.scenes(), width, height).press);
        settings.apply(*window);
        touch_screen->touched = input.touched();
        drive = combine_drive(input.drive(settings.current().keys),
                              touch_drive(engine.scenes(), width, height, input.fingers()));

        painter->begin_frame(width, height);
        engine.run_frame();
        audio.update();
        draw_game_frame(engine, *painter, world, ui, width, height);
        ui.draw(ad_overlay.draw(width, height));
        ui.draw(navigation.overlay(engine.scenes(), width, height));
        ui.draw(settings.screen().overlay(settings.current(), width, height));
        ui.draw(notice_band(window_notices(engine), width, height));

        if (!options.screenshot.empty() && frame >= options.frames) {
            Status written =
                write_png(options.screenshot, width, height, read_frame_pixels(width, height));
            if (!written.ok()) {
                err << "lakerace: " << written.message() << "\n";
                return 1;
            }
            return 0;
        }
        window->swap();
    }
    return watchdog->stop_requested() ? watchdog->exit_status() : 0;
}

}  // namespace lakerace
