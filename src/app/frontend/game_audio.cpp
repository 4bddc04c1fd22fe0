/*
 * Builds one mixer shared by the engine's audio backend and, when a terminal stream is given, the
 * sound device, then passes the backend the camera's pose on each update.
 */
#include "app/frontend/game_audio.h"

#include "platform/audio/mixer_audio.h"
#include "platform/audio/sdl_audio_output.h"
#include "platform/core/engine.h"
#include "platform/render/camera_view.h"

namespace lakerace {

// `audio_` is built from `mixer_`, so the header must keep declaring `mixer_` first.
GameAudio::GameAudio(Engine& engine, std::ostream* terminal)
    : engine_(engine),
      mixer_(std::make_shared<Mixer>()),
      audio_(std::make_shared<MixerAudio>(mixer_, engine.services())) {
    engine.services().provide<AudioBackend>(audio_);
    if (terminal)
        speakers_ = SdlAudioOutput::open(mixer_, *terminal);
}

// The device stops before the mixer it reads from goes.
GameAudio::~GameAudio() = default;

void GameAudio::update() {
    // Stays empty when no camera is found; the backend is still updated then.
    std::optional<Listener> listener;
    if (std::optional<CameraPose> camera = find_camera(engine_.scenes()))
        listener = Listener{.position = camera->position, .rotation = camera->rotation};
    audio_->update(engine_, listener);
}

}  // namespace lakerace
