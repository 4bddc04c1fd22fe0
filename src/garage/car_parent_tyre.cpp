/*
 * Copies the turn in world space, so the two objects may hang under different parents; without a
 * source the last rotation stays.
 */
#include "garage/car_parent_tyre.h"

#include "platform/core/scene_object.h"

namespace lakerace {

void CarParentTyre::on_update() {
    SceneObject* source = config_check_.object(cartyre);
    if (!source)
        return;
    object().set_world_rotation(source->world_rotation());
}

}  // namespace lakerace
