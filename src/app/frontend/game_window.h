// The desktop window: an SDL2 window with an OpenGL ES 3.0 context made current, resizable,
// swapping once per displayed frame (synchronised to the display where it can be).
#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace lakerace {

class GameWindow {
  public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    // Nothing, with the reason in `error`, when SDL cannot open a window or an ES 3.0 context.
    // A fullscreen window covers the desktop at its own resolution; `width` x `height` is then
    // the size it returns to when it leaves fullscreen.
    static std::unique_ptr<GameWindow> open(const std::string& title, int width, int height,
                                            bool fullscreen, std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // The size in pixels GL draws to (larger than the window's on high-density screens).
    int drawable_width() const;
    int drawable_height() const;
    // Drawable pixels per window unit, for placing mouse positions.
    float pixel_ratio() const;
    void swap();
    bool fullscreen() const;
    void set_fullscreen(bool fullscreen);

  private:
    GameWindow(SDL_Window* window, void* context, int width, int height)
        : window_(window), context_(context), windowed_width_(width), windowed_height_(height) {}

    SDL_Window* window_;
    void* context_;
    // The size to return to on leaving fullscreen: not every video driver restores it.
    int windowed_width_;
    int windowed_height_;
};

}  // namespace lakerace
