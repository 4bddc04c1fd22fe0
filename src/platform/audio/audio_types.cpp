/*
 * Gives the registry a string name for each public field of AudioSource and for its Play and Stop
 * methods; is_playing() and the backend lookup are not exposed through it.
 */
#include "platform/audio/audio_types.h"

#include "platform/audio/audio_source.h"
#include "platform/core/type_registry.h"

namespace lakerace {

void register_audio_types(TypeRegistry& registry) {
    registry.add<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("loop", &AudioSource::loop)
        .field("music", &AudioSource::music)
        .field("spatial", &AudioSource::spatial)
        .operation("Play", &AudioSource::Play)
        .operation("Stop", &AudioSource::Stop);
}

}  // namespace lakerace
