// Registers the analytics handler with the type registry, so content can place it and bind
// hooks to its operations by name.
#pragma once

#include "platform/core/type_registry.h"

namespace lakerace {

void register_analytics_types(TypeRegistry& registry);

}  // namespace lakerace
