// Registers the race's components with the type registry, with their fields and the operations
// content and scheduled steps call by name.
#pragma once

namespace lakerace {

class TypeRegistry;

void register_race_types(TypeRegistry& registry);

}  // namespace lakerace
