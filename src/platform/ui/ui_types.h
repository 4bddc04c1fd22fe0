// Registers the user-interface components with the type registry.
#pragma once

namespace lakerace {

class TypeRegistry;

void register_ui_types(TypeRegistry& registry);

}  // namespace lakerace
