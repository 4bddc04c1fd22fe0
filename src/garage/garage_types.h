// Registers the garage's components with the type registry, so content can place them and bind
// buttons and ad rewards to their operations by name.
#pragma once

#include "platform/core/type_registry.h"

namespace lakerace {

void register_garage_types(TypeRegistry& registry);

}  // namespace lakerace
