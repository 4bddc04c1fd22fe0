// Registers the menu's components with the type registry, so content can place them and bind
// buttons to their operations by name.
#pragma once

#include "platform/core/type_registry.h"

namespace lakerace {

void register_menu_types(TypeRegistry& registry);

}  // namespace lakerace
