#include "race/stop_race_car.h"

#include "platform/core/scene_object.h"
#include "platform/physics/rigid_body.h"
#include "state/names.h"

namespace lakerace {

void StopRaceCar::on_trigger_enter(SceneObject& entering) {
    if (!tag_contains(entering.tag(), tag::kChampion))
        return;
    // Colliders without a body of their own (a car's trigger parts) are left alone.
    if (auto* body = entering.get_component<RigidBody>())
        body->set_kinematic(true);
}

}  // namespace lakerace
