#include "garage/car_rotation.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace lakerace {

void CarRotation::on_update() {
    // Clockwise seen from above: in our right-handed, Y-up frame that is a negative turn about Y.
    float degrees = kDegreesPerSecond * static_cast<float>(engine().time().game_delta());
    object().rotate(Axis::kY, -degrees);
}

}  // namespace lakerace
