// Marks an object that bursts into sparkles where it stood when it is switched off or removed
// while its scene lives on (a ring the player picks up); an object whose whole scene goes away
// does not burst. Content places it; the renderer draws the burst (ring_watch.h).
#pragma once

#include "platform/core/component.h"

namespace lakerace {

class BurstOnRemove final : public Component {};

}  // namespace lakerace
