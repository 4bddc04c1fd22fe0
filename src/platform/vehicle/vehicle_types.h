// Registers the vehicle package's components with their content fields.
#pragma once

#include "platform/core/type_registry.h"

namespace lakerace {

void register_vehicle_types(TypeRegistry& registry);

}  // namespace lakerace
