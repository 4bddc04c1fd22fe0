#include "race/racer_hit.h"

#include "platform/core/engine.h"
#include "state/names.h"

namespace lakerace {

void racerHit::on_trigger_enter(SceneObject& entering) {
    if (!tag_contains(entering.tag(), tag::kChampion))
        return;
    // The one looked up need not be the car that entered: with several rivals, any may spin.
    playerobject = engine().scenes().find_with_tag(tag::kChampion);
    SceneObject* car = playerobject.get();
    if (!car)
        return;
    // Rotations are right-handed about +Y (up), so a positive angle is anticlockwise from above.
    const auto frame_seconds = static_cast<float>(engine().time().game_delta());
    car->rotate(Axis::kY, kTurnRate * frame_seconds);
}

}  // namespace lakerace
