// A model's meshes and images in GL buffers and mipmapped textures, drawn instanced: each
// instance brings its own model matrix, livery colour and glow (instance_layout below). Needs a
// current GL ES 3.0 context; released with the object.
#pragma once

#include <memory>
#include <vector>

#include "platform/render/model.h"

namespace lakerace {

// Per instance: the model matrix (4 columns), the livery (alpha 0: none) and x = brake glow.
struct ModelInstance {
    glm::mat4 matrix{1.0f};
    glm::vec4 livery{0.0f};
    glm::vec4 extra{0.0f};
};

class GpuModel {
  public:
    // Which material a primitive wears, for the shader's special cases.
    enum class Role { kPlain, kBody, kBrakeLight, kWater };

    struct Primitive {
        unsigned vertex_array = 0;
        unsigned buffers[2] = {0, 0};  // vertices, indices
        int index_count = 0;
        ModelMaterial material;
        Role role = Role::kPlain;
        unsigned texture = 0;  // 0: none
    };

    // `instances` is the shared per-instance buffer every primitive's vertex array reads.
    GpuModel(Model model, unsigned instances);
    ~GpuModel();
    GpuModel(const GpuModel&) = delete;
    GpuModel& operator=(const GpuModel&) = delete;

    const Model& model() const { return model_; }
    // A primitive as one node carries it. Nodes that share a mesh (a car's four wheels) share
    // its primitives, so they are drawn together, as instances of one.
    struct Placed {
        int node = 0;
        const Primitive* primitive = nullptr;
    };
    const std::vector<Placed>& placed() const { return placed_; }

  private:
    Model model_;
    std::vector<Primitive> primitives_;  // each mesh's in turn
    std::vector<Placed> placed_;
    std::vector<unsigned> textures_;
};

// Sets the attributes 3..8 of the bound vertex array to read ModelInstance records from
// `instances`.
void bind_instance_layout(unsigned instances);

// A repeating, mipmapped RGBA texture.
unsigned upload_texture(const ModelImage& image);

}  // namespace lakerace
