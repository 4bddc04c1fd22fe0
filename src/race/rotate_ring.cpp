/*
 * Turns the ring on each update by rate times frame time: 0.02 s gives 1 degree.
 */
#include "race/rotate_ring.h"

#include "platform/core/engine.h"

namespace lakerace {

void RotateRing::on_update() {
    const auto frame_seconds = static_cast<float>(engine().time().game_delta());
    object().rotate(Axis::kZ, kDegreesPerSecond * frame_seconds);
}

}  // namespace lakerace
