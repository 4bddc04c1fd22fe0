// Plays an effect once from a component's code through the engine's audio backend; silent when
// there is none.
#pragma once

#include "platform/audio/audio_backend.h"

namespace lakerace {

class Component;

void play_sound(const Component& from, const SoundEffect& effect);

}  // namespace lakerace
