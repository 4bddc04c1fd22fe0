// Registers the drawing components (MeshRenderer, OrbitCamera) with the type registry. Links no GL
// code, so headless programs and tests register them too.
#pragma once

namespace lakerace {

class TypeRegistry;

void register_render_types(TypeRegistry& registry);

}  // namespace lakerace
