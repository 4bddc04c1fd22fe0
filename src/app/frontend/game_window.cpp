#include "app/frontend/game_window.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <string_view>
#endif

namespace lakerace {

namespace {

#if defined(__SANITIZE_ADDRESS__)
// Mesa unloads its driver when the context goes, and LeakSanitizer then finds what the driver
// still held at exit as leaks from a module it cannot name, ours to look for. Kept loaded to the
// end, the driver's memory stays reachable and only our own leaks are reported.
void keep_gl_driver_loaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
            if (name.ends_with("_dri.so") || name.find("libEGL_mesa.so") != std::string_view::npos)
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}
#else
void keep_gl_driver_loaded() {}
#endif

}  // namespace

std::unique_ptr<GameWindow> GameWindow::open(const std::string& title, int width, int height,
                                             bool fullscreen, std::string& error) {
    // EGL gives the ES context on X11 and Wayland alike, and with the offscreen driver.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // With no display server reachable SDL falls back to drawing offscreen, which nobody would
    // see: only take that when it was asked for.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && SDL_strcmp(driver, "offscreen") == 0 &&
        !(asked && SDL_strcmp(asked, "offscreen") == 0)) {
        error = "no display server answers (SDL fell back to drawing offscreen)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow(
        title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
            (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (!window) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context || SDL_GL_MakeCurrent(window, context) != 0) {
        error = SDL_GetError();
        if (context)
            SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
        return nullptr;
    }
    keep_gl_driver_loaded();
    SDL_GL_SetSwapInterval(1);
    return std::unique_ptr<GameWindow>(new GameWindow(window, context, width, height));
}

GameWindow::~GameWindow() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

int GameWindow::drawable_width() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return width;
}

int GameWindow::drawable_height() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return height;
}

float GameWindow::pixel_ratio() const {
    int window_width = 0, window_height = 0;
    SDL_GetWindowSize(window_, &window_width, &window_height);
    return window_width > 0 ? static_cast<float>(drawable_width()) / window_width : 1.0f;
}

void GameWindow::swap() {
    SDL_GL_SwapWindow(window_);
    // Swaps do not wait for anything with the offscreen driver, so without this the driver
    // queues frame after frame and memory grows without bound. One frame in flight at most.
    glFinish();
}

bool GameWindow::fullscreen() const {
#ifdef __EMSCRIPTEN__
    // The page goes fullscreen itself (a phone's first touch) and leaves it by the browser's
    // own gestures: the page's state is the truth, not SDL's flag.
    return EM_ASM_INT({ return document.fullscreenElement ? 1 : 0; }) != 0;
#else
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
#endif
}

void GameWindow::set_fullscreen(bool fullscreen) {
    if (fullscreen == this->fullscreen())
        return;
#ifdef __EMSCRIPTEN__
    // Asked of the page, as tools/web/shell.html does; a browser that refuses (no gesture) says
    // so in the promise, which is let go.
    EM_ASM(
        {
            var root = document.documentElement;
            if ($0 && root.requestFullscreen)
                root.requestFullscreen().catch(function(){});
            else if (!$0 && document.exitFullscreen)
                document.exitFullscreen().catch(function(){});
        },
        fullscreen);
    return;
#endif
    if (fullscreen)
        SDL_GetWindowSize(window_, &windowed_width_, &windowed_height_);
    SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!fullscreen)
        SDL_SetWindowSize(window_, windowed_width_, windowed_height_);
}

}  // namespace lakerace
