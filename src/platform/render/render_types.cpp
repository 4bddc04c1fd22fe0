/*
 * Ties three drawing components to the names and members the type registry knows them by. Each
 * field goes in as a pointer to member under its own name, which can differ from the member's:
 * `castShadows` stands for `cast_shadows`.
 */
#include "platform/render/render_types.h"

#include "platform/core/type_registry.h"
#include "platform/render/burst_on_remove.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/orbit_camera.h"

namespace lakerace {

void register_render_types(TypeRegistry& registry) {
    registry.add<MeshRenderer>("MeshRenderer")
        .field("model", &MeshRenderer::model)
        .field("color", &MeshRenderer::color)
        .field("castShadows", &MeshRenderer::cast_shadows)
        .field("opacity", &MeshRenderer::opacity);
    // No fields: RingWatch asks only whether an object has this component.
    registry.add<BurstOnRemove>("BurstOnRemove");
    registry.add<OrbitCamera>("OrbitCamera")
        .field("center", &OrbitCamera::center)
        .field("radius", &OrbitCamera::radius)
        .field("height", &OrbitCamera::height)
        .field("speed", &OrbitCamera::speed)
        .field("startAngle", &OrbitCamera::startAngle)
        .field("lookHeight", &OrbitCamera::lookHeight);
}

}  // namespace lakerace
