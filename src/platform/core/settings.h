// The player's settings (volumes, graphics quality, window, hints and the rivals' difficulty):
// what the audio backend, the renderer, the frontend and the starting grid read. The app provides
// one as a service and keeps it in a settings file; headless runs and tests use the defaults or set
// their own.
#pragma once

#include <string>

namespace lakerace {

enum class GraphicsQuality { low, high };

inline constexpr float kTiltSensitivityMin = 0.5f;
inline constexpr float kTiltSensitivityMax = 2.0f;
// How quick the championship's rivals are: Normal is the level table as it stands.
enum class Difficulty { easy, normal, hard };

// The keys that drive, by SDL's key names ("Up", "W", "Space"); the frontend reads them.
struct KeyBindings {
    std::string accelerate = "Up";
    std::string reverse = "Down";
    std::string steer_left = "Left";
    std::string steer_right = "Right";
    std::string brake = "Space";
    std::string rescue = "R";

    friend bool operator==(const KeyBindings&, const KeyBindings&) = default;
};

struct Settings {
    float music_volume = 0.8f;    // 0..1
    float effects_volume = 1.0f;  // 0..1
    GraphicsQuality quality = GraphicsQuality::high;
    bool fullscreen = false;
    bool control_hints = true;
    // The player's car keeps itself from spinning when braked hard in a bend.
    bool stability_assist = true;
    Difficulty difficulty = Difficulty::normal;
    KeyBindings keys;
    // Steering by tilting a phone (offered where the device reports its orientation).
    bool tilt_steering = false;
    float tilt_sensitivity = 1.0f;  // kTiltSensitivityMin..kTiltSensitivityMax

    friend bool operator==(const Settings&, const Settings&) = default;
};

}  // namespace lakerace
