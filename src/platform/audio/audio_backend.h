// What plays the sound sources: the app provides one as a service (the mixer on a sound device
// in the window, a recorder headless); sources without one are silent. Besides the scene's
// sources it plays one-shot effects and held sounds (engines, tyres) that code asks for.
#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "platform/audio/engine_synth.h"
#include "platform/core/asset_ref.h"

namespace lakerace {

class AudioSource;
class Component;

// A clip played once from code: a chime, a thud, a click.
struct SoundEffect {
    SoundRef clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    // Placed in the world, heard from the camera and held while game time stands still;
    // nothing for a sound of the user interface, which plays on through pauses.
    std::optional<glm::vec3> position = std::nullopt;
};

// A sound in the world that lasts as long as its owner asks for it every frame: an engine
// synthesised from its revs and throttle, or a looping clip (tyre squeal) at a varying volume.
struct HeldSound {
    std::optional<EngineVoice> engine = std::nullopt;  // else `clip` loops
    SoundRef clip = {};
    float revs = 0.0f;      // an engine's, 0 idle to 1 limiter
    float throttle = 0.0f;  // an engine's, 0 to 1
    float volume = 1.0f;
    float pitch = 1.0f;
    glm::vec3 position{0.0f};
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // Starts the source's clip from its beginning, again if it was already playing.
    virtual void play(AudioSource& source) = 0;
    virtual void stop(AudioSource& source) = 0;
    virtual bool playing(const AudioSource& source) const = 0;

    virtual void play_effect(const SoundEffect& effect) = 0;
    // Keeps `owner`'s sound number `slot` going for this frame; a held sound its owner stops
    // asking for (or that outlives its owner) fades out.
    virtual void hold(const Component& owner, int slot, const HeldSound& sound) = 0;
};

}  // namespace lakerace
