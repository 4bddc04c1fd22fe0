// Registers the physics components (colliders and RigidBody) with their content fields.
#pragma once

#include "platform/core/type_registry.h"

namespace lakerace {

void register_physics_types(TypeRegistry& registry);

}  // namespace lakerace
