/*
 * Keeps one entry per source: play() adds it or counts another start, and stop() only clears its
 * playing flag, so the count and the first-start order survive a stop. Entries whose source is
 * gone are dropped in find(), which play() and stop() go through; the const queries skip them
 * instead.
 */
#include "platform/audio/headless_audio.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/core/scene_object.h"

namespace lakerace {

HeadlessAudio::Entry* HeadlessAudio::find(const AudioSource& source) {
    // Dropped before the search, because erasing shifts the entries and would leave a pointer
    // found earlier aimed at the wrong one.
    std::erase_if(entries_, [](const Entry& e) { return !e.source; });
    for (Entry& entry : entries_) {
        if (entry.source.get() == &source)
            return &entry;
    }
    return nullptr;
}

void HeadlessAudio::play(AudioSource& source) {
    if (Entry* entry = find(source)) {
        ++entry->starts;
        entry->playing = true;
        return;
    }
    entries_.push_back({Handle<AudioSource>(source), 1, true});
}

void HeadlessAudio::stop(AudioSource& source) {
    if (Entry* entry = find(source))
        entry->playing = false;
}

bool HeadlessAudio::playing(const AudioSource& source) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.playing && e.source.get() == &source; });
}

void HeadlessAudio::play_effect(const SoundEffect& effect) {
    effects_.push_back(effect.clip.path);
}

std::vector<HeadlessAudio::Playing> HeadlessAudio::now_playing() const {
    std::vector<Playing> result;
    for (const Entry& entry : entries_) {
        const AudioSource* source = entry.source.get();
        if (source && entry.playing) {
            result.push_back({source->object().path(), source->clip.path, source->volume,
                              source->loop, entry.starts});
        }
    }
    return result;
}

}  // namespace lakerace
