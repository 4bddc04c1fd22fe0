// What the player did since the last frame, read from SDL's events: quitting, menu commands
// (Tab, arrows, Enter, Space, Escape or P; the pad's d-pad, A, B and Start), the window losing
// focus, pointer presses (mouse clicks and touches, in drawable pixels), the fingers resting on
// the screen, and the driving controls (the bound keys and WASD, a gamepad's stick, triggers, X
// to brake and Y to rescue: none of the pad's driving buttons is a menu button).
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/frontend/screen_navigation.h"
#include "app/frontend/touch_drive.h"
#include "platform/core/settings.h"
#include "platform/vehicle/drive_input.h"

union SDL_Event;
struct SDL_Keysym;
struct _SDL_GameController;

namespace lakerace {

// The menu command a key press or a gamepad button gives, if any; held keys repeat moves but
// not presses or back.
std::optional<NavCommand> key_command(const SDL_Keysym& key, bool repeat);
std::optional<NavCommand> pad_command(int button);

// A menu command and the key that gave it (SDL's name; empty for a gamepad button).
struct InputCommand {
    NavCommand command = NavCommand::kPress;
    std::string key;
};

// Whether the key SDL names `key` drives: one of `keys` or WASD.
bool is_driving_key(const KeyBindings& keys, const std::string& key);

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
    // The menu commands of this frame, in the order they came.
    const std::vector<InputCommand>& commands() const { return commands_; }
    // The window lost the keyboard focus or was minimised this frame.
    bool focus_lost() const { return focus_lost_; }
    const std::vector<PointerPress>& presses() const { return presses_; }
    std::vector<TouchPoint> fingers() const;
    // A finger has touched the screen at some time since the window opened.
    bool touched() const { return touched_; }
    // SDL's names of the keys pressed this frame ("Up", "W", "Space"), for binding them.
    const std::vector<std::string>& key_names() const { return key_names_; }
    // The driving controls as they are held now: the bound keys, WASD, a gamepad.
    DriveInput drive(const KeyBindings& keys) const;

  private:
    void handle(const SDL_Event& event, float pixel_ratio, int drawable_width, int drawable_height);

    bool quit_ = false;
    bool focus_lost_ = false;
    bool touched_ = false;
    std::vector<InputCommand> commands_;
    std::vector<std::string> key_names_;
    std::vector<PointerPress> presses_;
    std::map<long long, TouchPoint> fingers_;
    // The keys held now, by SDL scancode, from the key events themselves (SDL lets them all go
    // when the window loses the keyboard).
    std::set<int> held_keys_;
    _SDL_GameController* gamepad_ = nullptr;
};

}  // namespace lakerace
