/*
 * Turns what the game asks for into mixer voices and remembers which voice belongs to which
 * source, effect or held sound. Starting a source or held sound only creates a voice at gain 0;
 * update, which has to run every frame, then gives it its real volume, pan and pause and clears
 * away what has ended. Music that stops waits in a queue for that same update. The volumes, pause
 * flag and listener stored there also serve effects started before the next one.
 */
#include "platform/audio/mixer_audio.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/assets/asset_source.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/settings.h"

namespace lakerace {

namespace {

// Placed sounds play at full volume up to this distance, then fall off with it.
constexpr float kNearMetres = 6.0f;
// Beyond this a placed sound is not heard at all.
constexpr float kFarMetres = 250.0f;
// How far to one side a sound right beside the listener is panned.
constexpr float kWidestPan = 0.8f;
// Sources and effects stop with this short fade, so a cut never clicks.
constexpr float kEffectFade = 0.02f;
// A held sound its owner no longer asks for dies away over this long.
constexpr float kHeldFade = 0.15f;

}  // namespace

MixerAudio::MixerAudio(std::shared_ptr<Mixer> mixer, const Services& services)
    : mixer_(std::move(mixer)), services_(services) {}

// Music that has streamed before is served from the bytes kept in music_files_. `problem` is
// written only on failure, and a missing asset service counts as a missing file.
std::shared_ptr<const std::vector<std::byte>> MixerAudio::read(const SoundRef& ref,
                                                               std::string& problem) {
    if (auto it = music_files_.find(ref.path); it != music_files_.end())
        return it->second;
    const AssetSource* assets = services_.find<AssetSource>();
    std::optional<std::vector<std::byte>> data;
    if (assets)
        data = assets->read("assets/" + ref.path);
    if (!data) {
        problem = "there is no such file";
        return nullptr;
    }
    return std::make_shared<const std::vector<std::byte>>(std::move(*data));
}

void MixerAudio::report_broken(const SoundRef& ref, const std::string& used_by,
                               const std::string& problem) {
    // Remembering the path keeps a broken clip from being read and reported again at each start,
    // whether as music or as an effect.
    broken_clips_.insert(ref.path);
    std::string content_path = "assets/" + ref.path;
    const AssetSource* assets = services_.find<AssetSource>();
    std::string where = assets ? assets->describe(content_path) : content_path;
    debug_log::info(fmt::format("content error: {}: {}: the sound clip cannot be played: {}", where,
                                used_by, problem));
}

// Decodes a clip on first use; later calls for the path share the same samples. Null means the
// clip cannot be played and the reason has been logged.
std::shared_ptr<const SoundClip> MixerAudio::clip(const SoundRef& ref, const std::string& used_by) {
    if (auto it = clips_.find(ref.path); it != clips_.end())
        return it->second;
    if (broken_clips_.contains(ref.path))
        return nullptr;
    std::string problem;
    if (std::shared_ptr<const std::vector<std::byte>> data = read(ref, problem)) {
        std::variant<SoundClip, std::string> decoded = decode_sound(*data);
        if (auto* sound = std::get_if<SoundClip>(&decoded)) {
            auto shared = std::make_shared<const SoundClip>(std::move(*sound));
            clips_.emplace(ref.path, shared);
            return shared;
        }
        problem = std::get<std::string>(decoded);
    }
    report_broken(ref, used_by, problem);
    return nullptr;
}

Mixer::VoiceId MixerAudio::play_music(const SoundRef& ref, bool loop, const std::string& used_by) {
    if (broken_clips_.contains(ref.path))
        return 0;
    std::string problem;
    std::shared_ptr<const std::vector<std::byte>> data = read(ref, problem);
    if (data && !is_ogg_vorbis(*data)) {
        // Only OGG Vorbis streams; other music plays decoded, as an effect does.
        std::shared_ptr<const SoundClip> sound = clip(ref, used_by);
        return sound ? mixer_->play(sound, loop, {.gain = 0.0f}, kMusicFade) : 0;
    }
    if (data) {
        auto opened = SoundStream::open(data);
        if (auto* stream = std::get_if<std::unique_ptr<SoundStream>>(&opened)) {
            // Kept only once the stream has opened, so the next start of this track needs no read
            // through the asset source.
            music_files_.emplace(ref.path, data);
            return mixer_->play(std::move(*stream), loop, {.gain = 0.0f}, kMusicFade);
        }
        problem = std::get<std::string>(opened);
    }
    report_broken(ref, used_by, problem);
    return 0;
}

Mixer::Mix MixerAudio::placed(glm::vec3 position, float gain, float pitch) const {
    Mixer::Mix mix{.gain = gain * effects_volume_, .pan = 0.0f, .pitch = pitch, .paused = paused_};
    if (!listener_)
        return mix;
    glm::vec3 offset = position - listener_->position;
    float distance = glm::length(offset);
    if (distance > kFarMetres) {
        mix.gain = 0.0f;
        return mix;
    }
    // A sound at 60 m plays at a tenth of its gain and one at 250 m at 0.024, so the cut beyond
    // that is a small step.
    if (distance > kNearMetres)
        mix.gain *= kNearMetres / distance;
    // A sound at the listener's own position has no direction to divide out, so it stays centred.
    if (distance > 1e-3f) {
        // The camera looks along +Z with +Y up, so its right hand is -X in its own frame.
        glm::vec3 right = listener_->rotation * glm::vec3(-1.0f, 0.0f, 0.0f);
        // Straight to the right pans 0.8, ahead or behind 0, and level at 45 degrees to the right
        // about 0.57.
        mix.pan = kWidestPan * glm::dot(offset / distance, right);
    }
    return mix;
}

MixerAudio::SourceVoice* MixerAudio::find(const AudioSource& source) {
    auto it = std::find_if(sources_.begin(), sources_.end(),
                           [&](const SourceVoice& v) { return v.source.get() == &source; });
    return it == sources_.end() ? nullptr : &*it;
}

void MixerAudio::play(AudioSource& source) {
    // Stopping first leaves a source with one entry at most; on a restart the old voice fades out
    // beside the new one.
    stop(source);
    std::string used_by = fmt::format("{}: AudioSource.clip", source.object().path());
    Mixer::VoiceId voice = 0;
    if (source.music) {
        voice = play_music(source.clip, source.loop, used_by);
    } else if (std::shared_ptr<const SoundClip> sound = clip(source.clip, used_by)) {
        voice = mixer_->play(sound, source.loop, {.gain = 0.0f});
    }
    if (!voice)
        return;
    music_started_ = music_started_ || source.music;
    sources_.push_back({Handle<AudioSource>(source), voice});
}

void MixerAudio::stop(AudioSource& source) {
    SourceVoice* entry = find(source);
    if (!entry)
        return;
    // How fast music fades depends on whether other music starts before the next update, which is
    // not known yet, so the voice is only queued.
    if (source.music)
        stopped_music_.push_back(entry->voice);
    else
        mixer_->stop(entry->voice, kEffectFade);
    // `entry` points into sources_, so its voice has to be used before this erase.
    std::erase_if(sources_, [&](const SourceVoice& v) { return &v == entry; });
}

bool MixerAudio::playing(const AudioSource& source) const {
    return std::any_of(sources_.begin(), sources_.end(), [&](const SourceVoice& v) {
        // The entry of a clip that has run out stays until the next update, so the mixer is asked
        // as well.
        return v.source.get() == &source && mixer_->sounding(v.voice);
    });
}

void MixerAudio::play_effect(const SoundEffect& effect) {
    std::shared_ptr<const SoundClip> sound = clip(effect.clip, "a sound effect");
    if (!sound)
        return;
    // An effect gets its real mix at once. A placed one started while paused_ is set waits at its
    // first frame until an update resumes it.
    Mixer::Mix mix = effect.position ? placed(*effect.position, effect.volume, effect.pitch)
                                     : Mixer::Mix{.gain = effect.volume * effects_volume_,
                                                  .pitch = effect.pitch};
    effects_.push_back({mixer_->play(sound, false, mix), effect});
}

void MixerAudio::hold(const Component& owner, int slot, const HeldSound& sound) {
    auto key = std::make_pair(&owner, slot);
    auto it = held_.find(key);
    // A new component can get the address of a destroyed one; the dead handle shows it, and the
    // entry is then replaced.
    if (it == held_.end() || !it->second.owner) {
        Mixer::VoiceId voice = 0;
        // The engine or clip is chosen only when the hold begins. A later call with another clip
        // changes position, volume and pitch, but not what plays.
        if (sound.engine) {
            voice = mixer_->play_engine(*sound.engine, {.gain = 0.0f});
        } else if (std::shared_ptr<const SoundClip> loop =
                       clip(sound.clip, fmt::format("{}: a held sound", owner.object().path()))) {
            voice = mixer_->play(loop, true, {.gain = 0.0f});
        }
        if (it != held_.end())
            mixer_->stop(it->second.voice, kHeldFade);
        // A clip that cannot be played still gets an entry, with voice 0, an id the mixer ignores.
        it = held_.insert_or_assign(key, HeldVoice{Handle<const Component>(&owner), voice, sound})
                 .first;
    }
    it->second.sound = sound;
    // Cleared by update, so the owner must ask again before the next one to keep the sound going.
    it->second.asked = true;
}

void MixerAudio::update(const Engine& engine, const std::optional<Listener>& listener) {
    const Settings* settings = services_.find<Settings>();
    Settings defaults;
    if (!settings)
        settings = &defaults;
    // These members are set before the loops below, since placed reads them.
    music_volume_ = std::clamp(settings->music_volume, 0.0f, 1.0f);
    effects_volume_ = std::clamp(settings->effects_volume, 0.0f, 1.0f);
    paused_ = engine.time().stopped();
    // Under a full-screen ad nothing of the game sounds, music and menu sounds included.
    suspended_ = engine.time().suspended();
    listener_ = listener;
    // If music has started since the last update, the old track fades out over the same time as
    // the new one fades in, which makes the crossfade.
    for (Mixer::VoiceId voice : stopped_music_)
        mixer_->stop(voice, music_started_ ? kMusicFade : kMusicStop);
    stopped_music_.clear();
    music_started_ = false;

    std::erase_if(sources_, [&](const SourceVoice& v) {
        const AudioSource* source = v.source.get();
        if (!source || !mixer_->sounding(v.voice)) {
            // Needed for a destroyed source whose voice still plays; for a voice already gone it
            // does nothing.
            mixer_->stop(v.voice, kEffectFade);
            return true;
        }
        if (source->spatial) {
            // The effects volume applies here even to a source marked as music, because placed
            // uses it.
            Mixer::Mix mix = placed(source->object().world_position(), source->volume, 1.0f);
            mixer_->set_mix(v.voice, mix);
        } else {
            float channel = source->music ? music_volume_ : effects_volume_;
            // Sounds without a place play on while game time stands still and pause only when
            // suspended. The mixer multiplies its fade in separately, so setting the gain each
            // frame leaves a music fade intact.
            mixer_->set_mix(v.voice, {.gain = source->volume * channel, .paused = suspended_});
        }
        return false;
    });
    std::erase_if(effects_, [&](const EffectVoice& e) {
        if (!mixer_->sounding(e.voice))
            return true;
        if (e.effect.position)
            mixer_->set_mix(e.voice, placed(*e.effect.position, e.effect.volume, e.effect.pitch));
        else
            mixer_->set_mix(e.voice, {.gain = e.effect.volume * effects_volume_,
                                      .pitch = e.effect.pitch,
                                      .paused = suspended_});
        return false;
    });
    for (auto it = held_.begin(); it != held_.end();) {
        HeldVoice& held = it->second;
        if (!held.asked || !held.owner) {
            mixer_->stop(held.voice, kHeldFade);
            it = held_.erase(it);
            continue;
        }
        held.asked = false;
        mixer_->set_mix(held.voice,
                        placed(held.sound.position, held.sound.volume, held.sound.pitch));
        if (held.sound.engine)
            mixer_->set_engine(held.voice, held.sound.revs, held.sound.throttle);
        ++it;
    }
}

}  // namespace lakerace
