/*
 * Looks up the audio backend among the engine's services on each call, so none is cached.
 */
#include "platform/audio/play_sound.h"

#include "platform/core/component.h"
#include "platform/core/engine.h"

namespace lakerace {

void play_sound(const Component& from, const SoundEffect& effect) {
    if (AudioBackend* audio = from.engine().services().find<AudioBackend>())
        audio->play_effect(effect);
}

}  // namespace lakerace
