#include "platform/render/render_types.h"

#include "platform/core/type_registry.h"
#include "platform/render/mesh_renderer.h"

namespace lakerace {

void register_render_types(TypeRegistry& registry) {
    registry.add<MeshRenderer>("MeshRenderer")
        .field("model", &MeshRenderer::model)
        .field("color", &MeshRenderer::color)
        .field("castShadows", &MeshRenderer::cast_shadows);
}

}  // namespace lakerace
