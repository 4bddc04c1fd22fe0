// Registers the advertising components with the type registry, so content can place them, set
// their fields and bind hooks to their operations by name.
#pragma once

#include "platform/core/type_registry.h"

namespace lakerace {

void register_ads_types(TypeRegistry& registry);

}  // namespace lakerace
