// Mixes the playing voices into 44.1 kHz stereo: clips (looping or once, resampled to the
// output rate) and synthesised engines, each with its gain, pan, pitch and fades, then a limiter
// so the sum never clips. The game's thread starts and changes voices; the sound device's thread
// renders; a lock keeps them apart.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "platform/audio/engine_synth.h"
#include "platform/audio/sound_clip.h"
#include "platform/audio/sound_stream.h"

namespace lakerace {

class Mixer {
  public:
    static constexpr int kRate = 44100;
    using VoiceId = uint64_t;

    // How a voice sounds now; changes glide over one rendered block, so they never click.
    struct Mix {
        float gain = 1.0f;
        float pan = 0.0f;    // -1 left to 1 right
        float pitch = 1.0f;  // playback speed of a clip
        bool paused = false;
    };

    VoiceId play(std::shared_ptr<const SoundClip> clip, bool loop, const Mix& mix,
                 float fade_in_seconds = 0.0f);
    // A stream (music) plays as a clip does, decoded as the sound device's thread renders it.
    VoiceId play(std::unique_ptr<SoundStream> stream, bool loop, const Mix& mix,
                 float fade_in_seconds = 0.0f);
    VoiceId play_engine(const EngineVoice& voice, const Mix& mix);
    void set_mix(VoiceId id, const Mix& mix);
    // `revs` 0..1 and `throttle` 0..1 of an engine voice.
    void set_engine(VoiceId id, float revs, float throttle);
    // Fades the voice out and then drops it.
    void stop(VoiceId id, float fade_out_seconds);
    // Still to be heard: started, not stopped and faded out, and (once) not at its end.
    bool sounding(VoiceId id) const;
    size_t voice_count() const;

    // Overwrites `stereo` (left, right, left, ...) with the next frames of the mix.
    void render(std::span<float> stereo);

  private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const SoundClip> clip = {};
        std::unique_ptr<SoundStream> stream = {};
        std::optional<EngineSynth> engine = {};
        bool loop = false;
        double position = 0.0;  // frames into the clip
        Mix mix;
        float left = 0.0f;  // the gains reached at the end of the last block
        float right = 0.0f;
        float fade = 1.0f;
        float fade_step = 0.0f;  // per frame; negative while stopping
        bool stopping = false;
        bool ended = false;
    };

    Voice* find(VoiceId id);
    const Voice* find(VoiceId id) const;
    VoiceId add(Voice voice);
    // Adds the voice's frames to `stereo`; false once it has nothing more to play.
    bool render_voice(Voice& voice, std::span<float> stereo);
    // Fades the voice in over `seconds` (none for 0) and adds it.
    VoiceId add_faded(Voice voice, float fade_in_seconds);
    // The clip's or stream's left and right at the voice's position, between its two frames.
    static std::pair<float, float> played_frame(Voice& voice);
    void limit(std::span<float> stereo);

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    VoiceId next_id_ = 1;
    float limiter_peak_ = 0.0f;
};

}  // namespace lakerace
