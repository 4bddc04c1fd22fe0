/*
 * Passes a source's start and stop requests to whichever AudioBackend the engine's services hold,
 * looked up afresh on each call; while there is none, nothing happens and is_playing() is false.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_backend.h"
#include "platform/core/engine.h"

namespace lakerace {

AudioBackend* AudioSource::backend() const {
    return engine().services().find<AudioBackend>();
}

void AudioSource::Play() {
    AudioBackend* audio = backend();
    if (audio && is_running() && !clip.empty())
        audio->play(*this);
}

void AudioSource::Stop() {
    if (AudioBackend* audio = backend())
        audio->stop(*this);
}

bool AudioSource::is_playing() const {
    AudioBackend* audio = backend();
    return audio && audio->playing(*this);
}

}  // namespace lakerace
