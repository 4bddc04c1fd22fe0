/*
 * Turns SDL's events into menu commands, pointer presses and driving controls. `poll` empties the
 * lists that belong to one frame and passes each pending event to `handle`, which fills them and
 * also tracks what stays held: keys, fingers and the gamepad. `drive` works from that held state
 * instead of the events, so a key can give a menu command and drive at the same time.
 * `is_driving_key` lets the caller tell such keys apart.
 */
#include "app/frontend/window_input.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

namespace lakerace {

namespace {

// Stick travel inside this share of its range reads as centred.
constexpr float kStickDeadZone = 0.15f;
// The keys that drive whatever the bindings say.
constexpr const char* kAlwaysDriving[] = {"W", "A", "S", "D"};

// SDL's axes run from -32768 to 32767, so the lowest value divides to just under -1 and is
// clamped. The dead zone cuts without rescaling: 0.14 reads as 0 but 0.16 stays 0.16. Triggers
// pass through the same zone.
float axis(SDL_GameController* pad, SDL_GameControllerAxis which) {
    float value = static_cast<float>(SDL_GameControllerGetAxis(pad, which)) / 32767.0f;
    return std::abs(value) < kStickDeadZone ? 0.0f : std::clamp(value, -1.0f, 1.0f);
}

}  // namespace

// Matches the keycode, so P is the key that types P on the player's layout; held keys are tracked
// by scancode instead.
std::optional<NavCommand> key_command(const SDL_Keysym& key, bool repeat) {
    const bool shift = (key.mod & KMOD_SHIFT) != 0;
    switch (key.sym) {
        case SDLK_TAB:
            return shift ? NavCommand::kPrevious : NavCommand::kNext;
        case SDLK_UP:
            return NavCommand::kUp;
        case SDLK_DOWN:
            return NavCommand::kDown;
        case SDLK_LEFT:
            return NavCommand::kLeft;
        case SDLK_RIGHT:
            return NavCommand::kRight;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
            // Ignoring repeats keeps an Enter held across a change of screen from pressing
            // whatever has the focus next.
            return repeat ? std::nullopt : std::optional(NavCommand::kPress);
        case SDLK_ESCAPE:
        case SDLK_p:
            return repeat ? std::nullopt : std::optional(NavCommand::kBack);
        default:
            return std::nullopt;
    }
}

// SDL does not repeat pad buttons, so a held d-pad moves the focus once, unlike a held arrow key.
std::optional<NavCommand> pad_command(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return NavCommand::kUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return NavCommand::kDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return NavCommand::kLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return NavCommand::kRight;
        case SDL_CONTROLLER_BUTTON_A:
            return NavCommand::kPress;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_START:
            return NavCommand::kBack;
        default:
            return std::nullopt;
    }
}

WindowInput::~WindowInput() {
    if (gamepad_)
        SDL_GameControllerClose(gamepad_);
}

void WindowInput::poll(float pixel_ratio, int drawable_width, int drawable_height) {
    // Only what belongs to a single frame is reset. Held keys and fingers must survive, because
    // SDL does not report them again in each frame while they rest.
    focus_lost_ = false;
    commands_.clear();
    key_names_.clear();
    presses_.clear();
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handle(event, pixel_ratio, drawable_width, drawable_height);
}

void WindowInput::handle(const SDL_Event& event, float pixel_ratio, int drawable_width,
                         int drawable_height) {
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_KEYDOWN:
            if (std::optional<NavCommand> command = key_command(event.key.keysym, event.key.repeat))
                commands_.push_back({*command, SDL_GetKeyName(event.key.keysym.sym)});
            // Names are recorded for the first press only, while the command above also comes from
            // repeats, so holding an arrow keeps moving the focus.
            if (!event.key.repeat)
                key_names_.push_back(SDL_GetKeyName(event.key.keysym.sym));
            // The scancode stands for the physical key, so the matching key-up finds it even if
            // the layout changes in between. Repeats insert it again without effect.
            held_keys_.insert(event.key.keysym.scancode);
            break;
        case SDL_KEYUP:
            held_keys_.erase(event.key.keysym.scancode);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            if (std::optional<NavCommand> command = pad_command(event.cbutton.button))
                commands_.push_back({*command, ""});
            break;
        case SDL_WINDOWEVENT:
            // A browser tab put in the background is hidden rather than minimised.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                event.window.event == SDL_WINDOWEVENT_HIDDEN) {
                focus_lost_ = true;
                // A key released while another window has the focus may send no key-up here; kept
                // in the set, it would go on driving the car.
                held_keys_.clear();
            }
            break;
        // Mouse positions come in window units: at a pixel ratio of 2, a click at (100, 50)
        // becomes (200, 100).
        case SDL_MOUSEBUTTONDOWN:
            // Touches also arrive as mouse events; take them once, as touches.
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
                presses_.push_back({static_cast<float>(event.button.x) * pixel_ratio,
                                    static_cast<float>(event.button.y) * pixel_ratio});
            break;
        case SDL_FINGERDOWN:
            touched_ = true;
            presses_.push_back({event.tfinger.x * static_cast<float>(drawable_width),
                                event.tfinger.y * static_cast<float>(drawable_height)});
            // Falls through so that a finger counts as resting from its first contact, even if it
            // never moves.
            [[fallthrough]];
        case SDL_FINGERMOTION:
            // Keyed by finger, so a motion replaces that finger's point and several fingers stay
            // apart.
            fingers_[static_cast<long long>(event.tfinger.fingerId)] = {
                event.tfinger.x * static_cast<float>(drawable_width),
                event.tfinger.y * static_cast<float>(drawable_height)};
            break;
        case SDL_FINGERUP:
            fingers_.erase(static_cast<long long>(event.tfinger.fingerId));
            break;
        // The first controller that opens is kept and later ones are ignored; a failed open leaves
        // null, so the next one added is tried. SDL also sends this event for controllers
        // connected before the start.
        case SDL_CONTROLLERDEVICEADDED:
            if (!gamepad_)
                gamepad_ = SDL_GameControllerOpen(event.cdevice.which);
            break;
        default:
            break;
    }
}

std::vector<TouchPoint> WindowInput::fingers() const {
    std::vector<TouchPoint> points;
    for (const auto& [id, point] : fingers_)
        points.push_back(point);
    return points;
}

bool is_driving_key(const KeyBindings& keys, const std::string& key) {
    for (const std::string* bound : {&keys.accelerate, &keys.reverse, &keys.steer_left,
                                     &keys.steer_right, &keys.brake, &keys.rescue}) {
        // Case is ignored, so a binding written "space" matches SDL's "Space".
        if (SDL_strcasecmp(bound->c_str(), key.c_str()) == 0)
            return true;
    }
    return std::any_of(std::begin(kAlwaysDriving), std::end(kAlwaysDriving),
                       [&](const char* name) { return SDL_strcasecmp(name, key.c_str()) == 0; });
}

DriveInput WindowInput::drive(const KeyBindings& bindings) const {
    auto pressed = [&](SDL_Scancode code) { return held_keys_.count(code) != 0; };
    auto down = [&](const std::string& name) {
        // Goes from name to keycode to scancode, since `held_keys_` holds scancodes. A name SDL
        // does not know ends as the unknown scancode, which an ordinary key press does not put in
        // the set.
        return pressed(SDL_GetScancodeFromKey(SDL_GetKeyFromName(name.c_str())));
    };
    auto held = [&](const std::string& bound, SDL_Scancode also) {
        // The bound key and the fixed one count as a single control: holding both still gives 1,
        // not 2.
        return down(bound) || pressed(also) ? 1.0f : 0.0f;
    };
    DriveInput input;
    // Opposite keys cancel, so left and right together give 0 and the result stays within -1 to 1.
    input.steer =
        held(bindings.steer_right, SDL_SCANCODE_D) - held(bindings.steer_left, SDL_SCANCODE_A);
    input.throttle =
        held(bindings.accelerate, SDL_SCANCODE_W) - held(bindings.reverse, SDL_SCANCODE_S);
    input.brake = down(bindings.brake) ? 1.0f : 0.0f;
    input.rescue = down(bindings.rescue);
    // A pad can be unplugged while its handle is still open, so it is asked each time.
    if (gamepad_ && SDL_GameControllerGetAttached(gamepad_)) {
        float stick = axis(gamepad_, SDL_CONTROLLER_AXIS_LEFTX);
        float ahead = axis(gamepad_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
        float back = axis(gamepad_, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
        // A stick off centre replaces the keys' steering, while a centred one leaves it alone.
        if (stick != 0.0f)
            input.steer = stick;
        // The triggers replace the keys' throttle as a pair: 1.0 ahead and 0.4 back give 0.6.
        if (ahead != 0.0f || back != 0.0f)
            input.throttle = ahead - back;
        // The pad's buttons can add the brake or a rescue but never cancel one held on the keys.
        if (SDL_GameControllerGetButton(gamepad_, SDL_CONTROLLER_BUTTON_X))
            input.brake = 1.0f;
        if (SDL_GameControllerGetButton(gamepad_, SDL_CONTROLLER_BUTTON_Y))
            input.rescue = true;
    }
    return input;
}

}  // namespace lakerace
