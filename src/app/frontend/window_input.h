// What the player did since the last frame, read from SDL's events: quitting, the pause and
// back keys, pointer presses (mouse clicks and touches, in drawable pixels), and the driving
// controls (arrows or WASD, space to brake, a gamepad's stick and triggers).
#pragma once

#include <vector>

#include "platform/vehicle/drive_input.h"

union SDL_Event;
struct _SDL_GameController;

namespace lakerace {

struct PointerPress {
    float x = 0.0f;
    float y = 0.0f;
};

class WindowInput {
  public:
    ~WindowInput();

    // Reads every pending event; `pixel_ratio` turns window units into drawable pixels, and
    // the drawable size places touches (SDL gives them as fractions of the window).
    void poll(float pixel_ratio, int drawable_width, int drawable_height);

    bool quit_requested() const { return quit_; }
    // Escape or P this frame: pause the race, or leave the menu.
    bool back_pressed() const { return back_; }
    const std::vector<PointerPress>& presses() const { return presses_; }
    // The driving controls as they are held now.
    DriveInput drive() const;

  private:
    void handle(const SDL_Event& event, float pixel_ratio, int drawable_width, int drawable_height);

    bool quit_ = false;
    bool back_ = false;
    std::vector<PointerPress> presses_;
    _SDL_GameController* gamepad_ = nullptr;
};

}  // namespace lakerace
