// Registers the audio components with the type registry.
#pragma once

namespace lakerace {

class TypeRegistry;

void register_audio_types(TypeRegistry& registry);

}  // namespace lakerace
