// A glTF 2.0 model as the renderer draws it, decoded from a .glb in memory with no GL: its node
// tree (parents before children, names kept so wheels can be turned), triangle meshes with
// normals, texture coordinates and vertex colours, materials and their base-colour images as RGBA
// pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace lakerace {

struct ModelVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};  // multiplies the material's base colour; white where none is given
};

struct ModelMaterial {
    std::string name;
    glm::vec4 base_color{1.0f};
    float metallic = 0.0f;
    float roughness = 1.0f;
    glm::vec3 emissive{0.0f};
    int image = -1;  // index into Model::images, -1 for none
    bool blend = false;
    bool double_sided = false;
};

struct ModelPrimitive {
    std::vector<ModelVertex> vertices;
    std::vector<uint32_t> indices;  // three a triangle, each below vertices.size()
    int material = -1;              // index into Model::materials, -1 for the default
};

struct ModelMesh {
    std::vector<ModelPrimitive> primitives;
};

struct ModelNode {
    std::string name;
    int parent = -1;  // an earlier node, -1 at the top
    glm::vec3 translation{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    int mesh = -1;  // index into Model::meshes, -1 for none

    glm::mat4 local_matrix() const;
};

struct ModelImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
};

struct Model {
    std::vector<ModelNode> nodes;
    std::vector<ModelMesh> meshes;
    std::vector<ModelMaterial> materials;
    std::vector<ModelImage> images;
    Bounds bounds;  // of every drawn vertex, in the model's own space

    // Index of the first node called `name`, or -1.
    int find_node(std::string_view name) const;
    // Node `index`'s transform in the model's space, parents applied.
    glm::mat4 node_matrix(int index) const;
    size_t triangle_count() const;
};

// The model in `glb`, or nothing with `error` saying what is wrong with it. Refers to no files:
// buffers and images must be inside the .glb.
std::optional<Model> load_model(std::span<const std::byte> glb, std::string& error);

// The next smaller mip level of `image`: half as wide and high (at least 1), each texel the
// rounded mean of the up to 2x2 texels it covers.
ModelImage half_size(const ModelImage& image);

}  // namespace lakerace
