// The browser's frame loop: the page calls one game frame per animation frame. The browser
// unwinds main's stack when it takes over, so the game lives on the heap for the page's life.
// The lakerace_web_* functions let the browser test read and drive the page (Module.ccall).
#include <emscripten.h>

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "app/frontend/window_game.h"
#include "app/frontend/window_notices.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/scene_object.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/ui_layout.h"

namespace lakerace {

namespace {

WindowGame* running = nullptr;

void run_frame(void*) {
    // Once the game is over the page keeps its last frame; there is nothing to return to.
    if (running->frame())
        emscripten_cancel_main_loop();
}

SceneObject* object_at(const char* path) {
    std::string_view inner(path);
    if (!running || inner.size() < 2 || inner.front() != '/')
        return nullptr;
    inner.remove_prefix(1);
    SceneManager& scenes = running->engine().scenes();
    SceneObject* found = scenes.active() ? scenes.active()->find(inner) : nullptr;
    return found ? found : scenes.persistent().find(inner);
}

const char* hold(std::string text) {
    static std::string held;
    held = std::move(text);
    return held.c_str();
}

const char* css_centre(const PixelRect& rect) {
    const float ratio = running->window().pixel_ratio();
    return hold(fmt::format("{:.1f},{:.1f}", (rect.x + rect.width / 2) / ratio,
                            (rect.y + rect.height / 2) / ratio));
}

}  // namespace

bool display_available() {
    return true;
}

// A phone or tablet (a coarse pointer) is taken to have no keyboard until a key is pressed, and
// is offered tilt steering where the browser knows device orientation.
DeviceOffers device_offers() {
    const bool coarse = EM_ASM_INT({ return matchMedia('(pointer: coarse)').matches ? 1 : 0; });
    const bool orientation =
        EM_ASM_INT({ return typeof DeviceOrientationEvent != 'undefined' ? 1 : 0; });
    return {.keyboard = !coarse, .tilt = coarse && orientation};
}

// Browsers that ask before telling a page the device's orientation (tools/web/shell.html asks).
void ask_for_tilt() {
    EM_ASM({
        if (Module.askForTilt)
            Module.askForTilt();
    });
}

std::optional<int> run_window_game(const GameSetup& setup, const WindowGameOptions& options,
                                   std::ostream& err) {
    std::unique_ptr<GameWindow> window = open_game_window(options, err);
    if (!window)
        return std::nullopt;
    std::unique_ptr<WindowGame> game = WindowGame::start(std::move(window), setup, options, err);
    if (!game)
        return 1;
    running = game.release();
    emscripten_set_main_loop_arg(run_frame, nullptr, 0, true);
    return 0;
}

}  // namespace lakerace

using lakerace::running;

extern "C" {

// The active scene's name, or "" before the game runs.
EMSCRIPTEN_KEEPALIVE const char* lakerace_web_scene() {
    if (!running || !running->engine().scenes().active())
        return "";
    return lakerace::hold(running->engine().scenes().active()->name());
}

// "x,y": the centre of the shown UI object at PATH in CSS pixels, or "" while it is not shown
// or a full-screen ad covers it.
EMSCRIPTEN_KEEPALIVE const char* lakerace_web_point(const char* path) {
    lakerace::SceneObject* object = lakerace::object_at(path);
    if (!object || !object->active_in_hierarchy() || running->ad_close_button())
        return "";
    const lakerace::GameWindow& window = running->window();
    return lakerace::css_centre(
        lakerace::screen_rect(*object, window.drawable_width(), window.drawable_height()));
}

// "x,y": the close button of the full-screen ad on show, in CSS pixels, or "" with none.
EMSCRIPTEN_KEEPALIVE const char* lakerace_web_ad_close_point() {
    if (!running)
        return "";
    const std::optional<lakerace::PixelRect> close = running->ad_close_button();
    return close ? lakerace::css_centre(*close) : "";
}

// "x,y,z": where the object at PATH is in the world, or "" when there is none.
EMSCRIPTEN_KEEPALIVE const char* lakerace_web_position(const char* path) {
    lakerace::SceneObject* object = lakerace::object_at(path);
    if (!object)
        return "";
    const glm::vec3 at = object->world_position();
    return lakerace::hold(fmt::format("{:.3f},{:.3f},{:.3f}", at.x, at.y, at.z));
}

// "x,y": the centre of the settings screen's `control`th button (0, or 1 for a row's plus) of
// the row labelled LABEL ("Back" and "Reset keys" go by their own text) in CSS pixels, or ""
// while the screen is closed or does not offer it.
EMSCRIPTEN_KEEPALIVE const char* lakerace_web_settings_point(const char* label, int control) {
    if (!running || !running->settings_screen().is_open() || control < 0)
        return "";
    const lakerace::GameWindow& window = running->window();
    const std::optional<lakerace::PixelRect> rect =
        running->settings_screen().rect_of(label, static_cast<size_t>(control), running->settings(),
                                           window.drawable_width(), window.drawable_height());
    return rect ? lakerace::css_centre(*rect) : "";
}

// The music volume setting in percent.
EMSCRIPTEN_KEEPALIVE int lakerace_web_music_volume() {
    return running ? static_cast<int>(std::lround(running->settings().music_volume * 100.0f)) : -1;
}

// The notices on screen (a broken file, a failed save), one a line; "" when there are none.
EMSCRIPTEN_KEEPALIVE const char* lakerace_web_notices() {
    if (!running)
        return "";
    std::string lines;
    for (const std::string& notice : lakerace::window_notices(running->engine()))
        lines += notice + "\n";
    return lakerace::hold(lines);
}

// 1 when Settings says the game is fullscreen, else 0.
EMSCRIPTEN_KEEPALIVE int lakerace_web_fullscreen_setting() {
    return running && running->settings().fullscreen ? 1 : 0;
}

// The device's orientation from the page's deviceorientation events: beta and gamma in degrees
// and the screen's rotation.
EMSCRIPTEN_KEEPALIVE void lakerace_web_tilt(double beta, double gamma, int screen_angle) {
    if (running)
        running->set_tilt({.beta = beta, .gamma = gamma, .screen_angle = screen_angle});
}

EMSCRIPTEN_KEEPALIVE int lakerace_web_save_int(const char* key, const char* value) {
    if (!running)
        return 0;
    running->engine().services().get<lakerace::PrefsStore>().set_int(key, std::stoi(value));
    return 1;
}

EMSCRIPTEN_KEEPALIVE int lakerace_web_saved_int(const char* key) {
    if (!running)
        return 0;
    return running->engine().services().get<lakerace::PrefsStore>().get_int(key);
}

}  // extern "C"
