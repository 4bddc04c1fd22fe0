// Registers the time trial's components (and the ghost's, the bests' and the replay's) with
// the type registry.
#pragma once

namespace lakerace {

class TypeRegistry;

void register_trial_types(TypeRegistry& registry);

}  // namespace lakerace
