// The one place the program registers the component types of every module; each module adds
// one line here.
#pragma once

namespace lakerace {

class TypeRegistry;

void register_game_types(TypeRegistry& registry);

}  // namespace lakerace
