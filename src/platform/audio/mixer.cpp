/*
 * Adds the playing voices together, one stereo block at a time. The play calls turn a clip, stream
 * or engine into a voice and hand back its id; later calls only change settings on that voice,
 * which the next render picks up. Render clears the block, lets each voice add its frames, drops
 * those that have ended and limits the sum, holding the mutex throughout so that no voice changes
 * halfway through a block.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace lakerace {

namespace {

// The loudest the sum may reach; the limiter turns it down above this.
constexpr float kCeiling = 0.89f;
// Seconds the limiter takes to give back its gain after a peak.
constexpr float kLimiterRelease = 0.25f;
// A voice that is cut (stopped without a fade, or paused) still glides to silence this fast.
constexpr float kShortestFade = 0.005f;
// Frames over which a change of gain or pan glides: about 6 ms.
constexpr size_t kGlideFrames = 256;

// Change of fade per output frame for a full swing between 0 and 1: 0.02 s gives 1/882, so 882
// frames. A length of 0 counts as 5 ms, about 221 frames, which also avoids dividing by zero.
float fade_step(float seconds) {
    return 1.0f / (std::max(seconds, kShortestFade) * static_cast<float>(Mixer::kRate));
}

}  // namespace

Mixer::VoiceId Mixer::add(Voice voice) {
    std::lock_guard lock(mutex_);
    // Ids count up from 1, which leaves 0 free as the answer for a sound that could not start.
    voice.id = next_id_++;
    voices_.push_back(std::move(voice));
    return voices_.back().id;
}

Mixer::VoiceId Mixer::add_faded(Voice voice, float fade_in_seconds) {
    // Without a fade the voice keeps its default fade of 1, but its side gains still start at 0,
    // so render_voice glides it in over the first frames.
    if (fade_in_seconds > 0.0f) {
        voice.fade = 0.0f;
        voice.fade_step = fade_step(fade_in_seconds);
    }
    return add(std::move(voice));
}

Mixer::VoiceId Mixer::play(std::shared_ptr<const SoundClip> clip, bool loop, const Mix& mix,
                           float fade_in_seconds) {
    if (!clip || clip->frames() == 0)
        return 0;
    return add_faded({.id = 0, .clip = std::move(clip), .loop = loop, .mix = mix}, fade_in_seconds);
}

Mixer::VoiceId Mixer::play(std::unique_ptr<SoundStream> stream, bool loop, const Mix& mix,
                           float fade_in_seconds) {
    if (!stream || stream->frames() == 0)
        return 0;
    return add_faded({.id = 0, .stream = std::move(stream), .loop = loop, .mix = mix},
                     fade_in_seconds);
}

Mixer::VoiceId Mixer::play_engine(const EngineVoice& engine, const Mix& mix) {
    auto seed = static_cast<uint32_t>(next_id_ * 2654435761u);
    return add({.id = 0, .engine = EngineSynth(engine, seed), .loop = true, .mix = mix});
}

// Call with the mutex held. The pointer leads into the vector and is good only until a voice is
// added or erased.
Mixer::Voice* Mixer::find(VoiceId id) {
    auto it =
        std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; });
    return it == voices_.end() ? nullptr : &*it;
}

const Mixer::Voice* Mixer::find(VoiceId id) const {
    return const_cast<Mixer*>(this)->find(id);
}

void Mixer::set_mix(VoiceId id, const Mix& mix) {
    std::lock_guard lock(mutex_);
    // An id whose voice has ended is ignored, so callers may go on setting a sound that has
    // finished meanwhile.
    if (Voice* voice = find(id))
        voice->mix = mix;
}

void Mixer::set_engine(VoiceId id, float revs, float throttle) {
    std::lock_guard lock(mutex_);
    if (Voice* voice = find(id); voice && voice->engine)
        voice->engine->set(revs, throttle);
}

void Mixer::stop(VoiceId id, float fade_out_seconds) {
    std::lock_guard lock(mutex_);
    // Only the first stop counts, so a repeat cannot stretch the fade. The fall starts from the
    // level reached: a voice half faded in goes silent in half the given time.
    if (Voice* voice = find(id); voice && !voice->stopping) {
        voice->stopping = true;
        voice->fade_step = -fade_step(fade_out_seconds);
    }
}

bool Mixer::sounding(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* voice = find(id);
    return voice && !voice->ended;
}

size_t Mixer::voice_count() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

std::pair<float, float> Mixer::played_frame(Voice& voice) {
    const size_t frames = voice.clip ? voice.clip->frames() : voice.stream->frames();
    // Splits the position for a linear blend: 10.25 gives index 10 and t 0.25, so three quarters
    // of frame 10 and one quarter of frame 11.
    auto index = static_cast<size_t>(voice.position);
    float t = static_cast<float>(voice.position - static_cast<double>(index));
    size_t next = index + 1;
    // A looping clip blends its last frame into its first; a stream, which would have to go back
    // to its top for that, holds its last frame.
    if (next >= frames)
        next = voice.loop && voice.clip ? 0 : index;
    auto blend = [t](float at, float after) { return at + (after - at) * t; };
    if (voice.clip) {
        const SoundClip& clip = *voice.clip;
        auto at = [&](size_t frame, int channel) {
            // A mono clip has only channel 0, which then feeds both sides.
            int c = std::min(channel, clip.channels - 1);
            return clip
                .samples[frame * static_cast<size_t>(clip.channels) + static_cast<size_t>(c)];
        };
        return {blend(at(index, 0), at(next, 0)), blend(at(index, 1), at(next, 1))};
    }
    SoundStream& stream = *voice.stream;
    const float left = stream.sample(index, 0);
    const float right = stream.sample(index, 1);
    return {blend(left, stream.sample(next, 0)), blend(right, stream.sample(next, 1))};
}

bool Mixer::render_voice(Voice& voice, std::span<float> stereo) {
    size_t frames = stereo.size() / 2;
    // A balance pan: the centre plays both sides at full gain, so stereo music stays unchanged.
    float pan = std::clamp(voice.mix.pan, -1.0f, 1.0f);
    // Pausing is a target gain of 0: the voice plays on for one block while it glides down and is
    // held from the next.
    float gain = voice.mix.paused ? 0.0f : std::max(voice.mix.gain, 0.0f);
    // Pan only turns the far side down: 0.8 gives left 0.2 and right 1.
    float left_target = gain * std::min(1.0f, 1.0f - pan);
    float right_target = gain * std::min(1.0f, 1.0f + pan);
    // The fade does not advance while a voice is held, so one that is stopping has to be dropped
    // here or it would stay until resumed.
    if (voice.mix.paused && voice.left == 0.0f && voice.right == 0.0f)
        return !voice.stopping;  // held where it is until resumed

    const int rate = voice.clip ? voice.clip->rate : voice.stream ? voice.stream->rate() : 0;
    const double length = static_cast<double>(voice.clip     ? voice.clip->frames()
                                              : voice.stream ? voice.stream->frames()
                                                             : 0);
    // Source frames per output frame: a 22050 Hz clip at pitch 1 moves by 0.5.
    double step = static_cast<double>(rate) / kRate *
                  std::clamp(static_cast<double>(voice.mix.pitch), 0.1, 4.0);
    // At least 1, because render turns away blocks without a whole frame; the two divisions below
    // rely on it.
    size_t glide = std::min(frames, kGlideFrames);
    float left_step = (left_target - voice.left) / static_cast<float>(glide);
    float right_step = (right_target - voice.right) / static_cast<float>(glide);
    for (size_t i = 0; i < frames; ++i) {
        float l = 0.0f;
        float r = 0.0f;
        if (voice.engine) {
            l = r = voice.engine->next(kRate);
        } else {
            std::tie(l, r) = played_frame(voice);
            voice.position += step;
            if (voice.position >= length) {
                if (!voice.loop)
                    return false;
                // Keeping the overshoot holds the loop in time: 1000.5 in a clip of 1000 frames
                // resumes at 0.5.
                voice.position = std::fmod(voice.position, length);
            }
        }
        voice.fade = std::clamp(voice.fade + voice.fade_step, 0.0f, 1.0f);
        float gliding = static_cast<float>(std::min(i + 1, glide));
        float left = voice.left + left_step * gliding;
        float right = voice.right + right_step * gliding;
        stereo[2 * i] += l * left * voice.fade;
        stereo[2 * i + 1] += r * right * voice.fade;
        if (voice.stopping && voice.fade == 0.0f)
            return false;
    }
    voice.left = left_target;
    voice.right = right_target;
    return true;
}

void Mixer::limit(std::span<float> stereo) {
    float release = std::exp(-1.0f / (kLimiterRelease * kRate));
    for (size_t i = 0; i + 1 < stereo.size(); i += 2) {
        float peak = std::max(std::abs(stereo[i]), std::abs(stereo[i + 1]));
        // The held peak jumps up at once, decays slowly and lasts across blocks. A held peak of
        // 1.78 halves both sides alike, which keeps the stereo balance; as it is at least this
        // frame's own peak, the result cannot pass the ceiling.
        limiter_peak_ = std::max(peak, limiter_peak_ * release);
        if (limiter_peak_ > kCeiling) {
            float gain = kCeiling / limiter_peak_;
            stereo[i] *= gain;
            stereo[i + 1] *= gain;
        }
    }
}

void Mixer::render(std::span<float> stereo) {
    std::fill(stereo.begin(), stereo.end(), 0.0f);
    if (stereo.size() < 2)
        return;
    std::lock_guard lock(mutex_);
    for (Voice& voice : voices_)
        voice.ended = !render_voice(voice, stereo);
    std::erase_if(voices_, [](const Voice& v) { return v.ended; });
    limit(stereo);
}

}  // namespace lakerace
