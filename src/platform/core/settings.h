// The player's settings (volumes, graphics quality, window and hints): what the audio backend,
// the renderer and the frontend read each frame. The app provides one as a service and keeps it
// in a settings file; headless runs and tests use the defaults or set their own.
#pragma once

namespace lakerace {

enum class GraphicsQuality { low, high };

struct Settings {
    float music_volume = 0.8f;    // 0..1
    float effects_volume = 1.0f;  // 0..1
    GraphicsQuality quality = GraphicsQuality::high;
    bool fullscreen = false;
    bool control_hints = true;
};

}  // namespace lakerace
