// The audio backend that is heard: every playing source, effect and held sound is a voice of
// the mixer. Clips are read through the asset source and decoded once; music (OGG Vorbis) is
// streamed, decoded as it plays, its file read once; music follows the music volume and
// crossfades as the race switches tracks; sounds placed in the world are panned and
// attenuated from the listener and hold while game time stands still; under a full-screen ad
// every voice holds. update() runs once a frame, after the engine's frame.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/audio/audio_backend.h"
#include "platform/audio/mixer.h"
#include "platform/core/handle.h"

namespace lakerace {

class Engine;
class Services;

// Where the player hears from: the camera, looking along its +Z.
struct Listener {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

class MixerAudio final : public AudioBackend {
  public:
    // Seconds of the crossfade when one music starts as another stops, and of a music's fade
    // in; a music that stops with none to follow (a pause) fades out in kMusicStop.
    static constexpr float kMusicFade = 1.2f;
    static constexpr float kMusicStop = 0.25f;

    // Clips come from the AssetSource among `services` (which must outlive this), volumes
    // from its Settings (the defaults while there is none).
    MixerAudio(std::shared_ptr<Mixer> mixer, const Services& services);

    void play(AudioSource& source) override;
    void stop(AudioSource& source) override;
    bool playing(const AudioSource& source) const override;
    void play_effect(const SoundEffect& effect) override;
    void hold(const Component& owner, int slot, const HeldSound& sound) override;

    // Brings every voice up to date with the frame the engine just ran: volumes from the
    // settings, positions from `listener` (none: placed sounds play centred), pauses from the
    // time scale, and the end of sources and held sounds that are gone.
    void update(const Engine& engine, const std::optional<Listener>& listener);

  private:
    struct SourceVoice {
        Handle<AudioSource> source;
        Mixer::VoiceId voice;
    };
    struct HeldVoice {
        Handle<const Component> owner;
        Mixer::VoiceId voice;
        HeldSound sound;
        bool asked = true;  // this frame
    };
    struct EffectVoice {
        Mixer::VoiceId voice;
        SoundEffect effect;
    };

    // The file's bytes (music's kept from the first time), or nothing with `problem` said.
    std::shared_ptr<const std::vector<std::byte>> read(const SoundRef& ref, std::string& problem);
    // Logs (once per clip) why it cannot be played, and plays it no more.
    void report_broken(const SoundRef& ref, const std::string& used_by, const std::string& problem);
    // The decoded clip, or nothing after logging why it cannot be played.
    std::shared_ptr<const SoundClip> clip(const SoundRef& ref, const std::string& used_by);
    // A music voice fading in, streamed; 0 after logging why it cannot be played.
    Mixer::VoiceId play_music(const SoundRef& ref, bool loop, const std::string& used_by);
    Mixer::Mix placed(glm::vec3 position, float gain, float pitch) const;
    SourceVoice* find(const AudioSource& source);

    std::shared_ptr<Mixer> mixer_;
    const Services& services_;
    std::map<std::string, std::shared_ptr<const SoundClip>> clips_;
    std::map<std::string, std::shared_ptr<const std::vector<std::byte>>> music_files_;
    std::set<std::string> broken_clips_;
    std::vector<SourceVoice> sources_;
    std::map<std::pair<const Component*, int>, HeldVoice> held_;
    std::vector<EffectVoice> effects_;
    // Music stopped this frame, to fade as a crossfade if another music started in it.
    std::vector<Mixer::VoiceId> stopped_music_;
    bool music_started_ = false;
    std::optional<Listener> listener_;
    float effects_volume_ = 1.0f;
    float music_volume_ = 1.0f;
    bool paused_ = false;
    bool suspended_ = false;
};

}  // namespace lakerace
