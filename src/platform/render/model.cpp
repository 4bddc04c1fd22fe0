/*
 * Turns the bytes of a .glb into a Model of plain vectors, and makes smaller copies of its images
 * for mipmaps. load_model lets tinygltf parse the container, then copies images, materials, meshes
 * and nodes in turn; a material is checked against the images already copied, and the bounds need
 * both meshes and nodes. Geometry passes through view_accessor, which checks an accessor's range
 * before read_floats, read_colors or read_indices touch its bytes. Images, materials and meshes
 * keep their glTF indices, while nodes are renumbered parent first. Refusals travel up as a
 * message in `error`.
 */
#include "platform/render/model.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include <fmt/format.h>
#include <tiny_gltf.h>
#include <glm/gtc/matrix_transform.hpp>

namespace lakerace {

namespace {

// The bytes of accessor `index` as `count` elements of `components` values of `type`, after
// checking that they lie inside their buffer; nullptr with `error` set otherwise.
struct AccessorView {
    const unsigned char* data = nullptr;
    size_t count = 0;
    size_t stride = 0;
    // The glTF component type code. view_accessor asks only that its size be known, so each reader
    // checks that it can decode it.
    int component_type = 0;
};

std::optional<AccessorView> view_accessor(const tinygltf::Model& gltf, int index, int type,
                                          std::string& error) {
    if (index < 0 || static_cast<size_t>(index) >= gltf.accessors.size()) {
        error = fmt::format("accessor {} does not exist", index);
        return std::nullopt;
    }
    const tinygltf::Accessor& accessor = gltf.accessors[index];
    // Sparse accessors and those with no buffer view are refused, since a pointer and a stride
    // cannot describe their values.
    if (accessor.type != type || accessor.sparse.isSparse || accessor.bufferView < 0 ||
        static_cast<size_t>(accessor.bufferView) >= gltf.bufferViews.size()) {
        error = fmt::format("accessor {} is not a plain {}-value array", index, type);
        return std::nullopt;
    }
    const tinygltf::BufferView& view = gltf.bufferViews[accessor.bufferView];
    if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= gltf.buffers.size()) {
        error = fmt::format("accessor {} names no buffer", index);
        return std::nullopt;
    }
    const std::vector<unsigned char>& buffer = gltf.buffers[view.buffer].data;
    int component_size = tinygltf::GetComponentSizeInBytes(accessor.componentType);
    int components = tinygltf::GetNumComponentsInType(accessor.type);
    if (component_size <= 0 || components <= 0) {
        error = fmt::format("accessor {} has an unknown component type", index);
        return std::nullopt;
    }
    size_t element = static_cast<size_t>(component_size) * static_cast<size_t>(components);
    size_t stride = view.byteStride ? view.byteStride : element;
    size_t start = view.byteOffset + accessor.byteOffset;
    // The last element needs its own bytes but not the padding after it: ten vec3 floats at a
    // stride of 32 end at start + 32 * 9 + 12 = start + 300, not 320. A count of 0 is handled
    // apart because the unsigned count - 1 would wrap.
    size_t end = accessor.count == 0 ? start : start + stride * (accessor.count - 1) + element;
    // A stride shorter than an element would make neighbours overlap. The accessor is held to its
    // view as well as to the buffer, so that it does not run on into another view's bytes.
    if (stride < element || view.byteOffset + view.byteLength > buffer.size() ||
        accessor.byteOffset + (end - start) > view.byteLength || end > buffer.size()) {
        error = fmt::format("accessor {} reaches past the end of its buffer", index);
        return std::nullopt;
    }
    // `data` points into the gltf model's own buffer, so it is valid while that model stays alive
    // and unchanged.
    return AccessorView{buffer.data() + start, accessor.count, stride, accessor.componentType};
}

template <int N>
bool read_floats(const tinygltf::Model& gltf, int index, std::vector<glm::vec<N, float>>& out,
                 std::string& error) {
    // Indexed by N, so slot 0 is a filler and N may be 1, 2 or 3.
    constexpr int kTypes[] = {0, TINYGLTF_TYPE_SCALAR, TINYGLTF_TYPE_VEC2, TINYGLTF_TYPE_VEC3};
    std::optional<AccessorView> view = view_accessor(gltf, index, kTypes[N], error);
    if (!view)
        return false;
    if (view->component_type != TINYGLTF_COMPONENT_TYPE_FLOAT) {
        error = fmt::format("accessor {} is not made of floats", index);
        return false;
    }
    out.resize(view->count);
    // Elements are copied one at a time because the source may be interleaved, and by memcpy
    // because its bytes need not be aligned for a float.
    for (size_t i = 0; i < view->count; ++i)
        std::memcpy(&out[i], view->data + i * view->stride, sizeof(float) * N);
    return true;
}

// COLOR_0 as RGBA: three or four floats, or normalized unsigned bytes or shorts, a vertex.
bool read_colors(const tinygltf::Model& gltf, int index, std::vector<glm::vec4>& out,
                 std::string& error) {
    int type = TINYGLTF_TYPE_VEC4;
    if (index >= 0 && static_cast<size_t>(index) < gltf.accessors.size() &&
        gltf.accessors[index].type == TINYGLTF_TYPE_VEC3)
        type = TINYGLTF_TYPE_VEC3;
    std::optional<AccessorView> view = view_accessor(gltf, index, type, error);
    if (!view)
        return false;
    int components = type == TINYGLTF_TYPE_VEC3 ? 3 : 4;
    // Starting from 1 leaves alpha opaque when the accessor holds three components.
    out.assign(view->count, glm::vec4(1.0f));
    for (size_t i = 0; i < view->count; ++i) {
        const unsigned char* at = view->data + i * view->stride;
        for (int c = 0; c < components; ++c) {
            switch (view->component_type) {
                case TINYGLTF_COMPONENT_TYPE_FLOAT:
                    std::memcpy(&out[i][c], at + c * sizeof(float), sizeof(float));
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                    out[i][c] = at[c] / 255.0f;
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    uint16_t value;
                    std::memcpy(&value, at + c * sizeof value, sizeof value);
                    out[i][c] = value / 65535.0f;
                    break;
                }
                default:
                    error = fmt::format("accessor {} holds colours of no float, byte or short type",
                                        index);
                    return false;
            }
        }
    }
    return true;
}

// Widens indices of 8, 16 or 32 bits to uint32_t. Their range is checked by read_primitive, which
// knows the vertex count.
bool read_indices(const tinygltf::Model& gltf, int index, std::vector<uint32_t>& out,
                  std::string& error) {
    std::optional<AccessorView> view = view_accessor(gltf, index, TINYGLTF_TYPE_SCALAR, error);
    if (!view)
        return false;
    out.resize(view->count);
    for (size_t i = 0; i < view->count; ++i) {
        const unsigned char* at = view->data + i * view->stride;
        switch (view->component_type) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                out[i] = *at;
                break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                uint16_t value;
                std::memcpy(&value, at, sizeof value);
                out[i] = value;
                break;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
                std::memcpy(&out[i], at, sizeof(uint32_t));
                break;
            default:
                error = fmt::format("accessor {} holds indices of no unsigned type", index);
                return false;
        }
    }
    return true;
}

bool read_primitive(const tinygltf::Model& gltf, const tinygltf::Primitive& source,
                    ModelPrimitive& out, std::string& error) {
    auto attribute = [&](const char* name) {
        auto found = source.attributes.find(name);
        return found == source.attributes.end() ? -1 : found->second;
    };
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec4> colors;
    if (attribute("POSITION") < 0) {
        error = "a primitive has no POSITION";
        return false;
    }
    if (!read_floats<3>(gltf, attribute("POSITION"), positions, error))
        return false;
    if (attribute("NORMAL") >= 0 && !read_floats<3>(gltf, attribute("NORMAL"), normals, error))
        return false;
    if (attribute("TEXCOORD_0") >= 0 && !read_floats<2>(gltf, attribute("TEXCOORD_0"), uvs, error))
        return false;
    if (attribute("COLOR_0") >= 0 && !read_colors(gltf, attribute("COLOR_0"), colors, error))
        return false;
    // Vertex i is built from entry i of every array, so a present array must match the positions
    // in length. An empty one counts as absent.
    if ((!normals.empty() && normals.size() != positions.size()) ||
        (!uvs.empty() && uvs.size() != positions.size()) ||
        (!colors.empty() && colors.size() != positions.size())) {
        error = "a primitive's attributes differ in length";
        return false;
    }
    // Vertices start with ModelVertex's defaults, so where an attribute is absent the normal stays
    // +Y, the uv 0 and the colour white.
    out.vertices.resize(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        out.vertices[i].position = positions[i];
        if (!normals.empty())
            out.vertices[i].normal = normals[i];
        if (!uvs.empty())
            out.vertices[i].uv = uvs[i];
        if (!colors.empty())
            out.vertices[i].color = colors[i];
    }
    if (source.indices >= 0) {
        if (!read_indices(gltf, source.indices, out.indices, error))
            return false;
    } else {
        out.indices.resize(positions.size());
        for (size_t i = 0; i < positions.size(); ++i)
            out.indices[i] = static_cast<uint32_t>(i);
    }
    if (out.indices.size() % 3 != 0) {
        error = "a primitive's index count is not a whole number of triangles";
        return false;
    }
    // Checked here so that drawing can rely on the indices. With 24 vertices, 23 is the highest
    // accepted.
    for (uint32_t index : out.indices) {
        if (index >= out.vertices.size()) {
            error = fmt::format("a primitive's index {} is past its {} vertices", index,
                                out.vertices.size());
            return false;
        }
    }
    // The size is cast to int so that -1, no material, passes. Compared with an unsigned size, -1
    // would convert to a huge number and be refused.
    if (source.material >= static_cast<int>(gltf.materials.size())) {
        error = fmt::format("a primitive names material {}, which does not exist", source.material);
        return false;
    }
    out.material = source.material;
    return true;
}

ModelMaterial read_material(const tinygltf::Model& gltf, const tinygltf::Material& source) {
    ModelMaterial out;
    out.name = source.name;
    const auto& pbr = source.pbrMetallicRoughness;
    for (int i = 0; i < 4 && i < static_cast<int>(pbr.baseColorFactor.size()); ++i)
        out.base_color[i] = static_cast<float>(pbr.baseColorFactor[i]);
    out.metallic = static_cast<float>(pbr.metallicFactor);
    out.roughness = static_cast<float>(pbr.roughnessFactor);
    for (int i = 0; i < 3 && i < static_cast<int>(source.emissiveFactor.size()); ++i)
        out.emissive[i] = static_cast<float>(source.emissiveFactor[i]);
    // A material names a texture and the texture names an image, so two steps lead to the index
    // kept. load_model then checks it against the converted images.
    int texture = pbr.baseColorTexture.index;
    if (texture >= 0 && texture < static_cast<int>(gltf.textures.size()))
        out.image = gltf.textures[texture].source;
    out.blend = source.alphaMode == "BLEND";
    out.double_sided = source.doubleSided;
    return out;
}

// Any decoded image as 8-bit RGBA; an empty one when it is not 8 bits a channel.
ModelImage to_rgba(const tinygltf::Image& source) {
    // An empty result still takes its place in Model::images, so later image indices do not shift.
    ModelImage out;
    int channels = source.component;
    if (source.bits != 8 || channels < 1 || channels > 4 || source.width <= 0 ||
        source.height <= 0 ||
        source.image.size() != static_cast<size_t>(source.width) * source.height * channels)
        return out;
    out.width = source.width;
    out.height = source.height;
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    for (size_t pixel = 0; pixel < static_cast<size_t>(out.width) * out.height; ++pixel) {
        const unsigned char* in = &source.image[pixel * channels];
        uint8_t* rgba = &out.rgba[pixel * 4];
        rgba[0] = in[0];
        // One channel is grey and two are grey with alpha, so grey is repeated into green and
        // blue: {200, 64} becomes {200, 200, 200, 64}. Without an alpha channel the pixel is
        // opaque.
        rgba[1] = channels >= 3 ? in[1] : in[0];
        rgba[2] = channels >= 3 ? in[2] : in[0];
        rgba[3] = channels == 4 ? in[3] : (channels == 2 ? in[1] : 255);
    }
    return out;
}

ModelNode read_node(const tinygltf::Node& source, int parent) {
    ModelNode out;
    out.name = source.name;
    out.parent = parent;
    out.mesh = source.mesh;
    if (source.matrix.size() == 16) {
        glm::mat4 matrix;
        // glTF stores matrices column by column, as glm does: value 13 lands in column 3, row 1,
        // the y of the translation.
        for (int i = 0; i < 16; ++i)
            matrix[i / 4][i % 4] = static_cast<float>(source.matrix[i]);
        out.translation = glm::vec3(matrix[3]);
        // Each column's length is the scale along that axis; dividing it out leaves unit columns
        // that quat_cast can read as a rotation. A column (0, 2, 0) gives scale 2 and direction
        // (0, 1, 0).
        out.scale = {glm::length(glm::vec3(matrix[0])), glm::length(glm::vec3(matrix[1])),
                     glm::length(glm::vec3(matrix[2]))};
        glm::mat3 rotation{glm::vec3(matrix[0]) / out.scale.x, glm::vec3(matrix[1]) / out.scale.y,
                           glm::vec3(matrix[2]) / out.scale.z};
        out.rotation = glm::quat_cast(rotation);
        return out;
    }
    if (source.translation.size() == 3)
        out.translation = {source.translation[0], source.translation[1], source.translation[2]};
    if (source.rotation.size() == 4) {
        // glTF orders a quaternion x, y, z, w, while this glm constructor takes w first.
        out.rotation = glm::quat(
            static_cast<float>(source.rotation[3]), static_cast<float>(source.rotation[0]),
            static_cast<float>(source.rotation[1]), static_cast<float>(source.rotation[2]));
    }
    if (source.scale.size() == 3)
        out.scale = {source.scale[0], source.scale[1], source.scale[2]};
    return out;
}

// Flattens the node tree under `roots` depth first; a node reached twice is an error, so a
// cycle cannot loop.
bool read_nodes(const tinygltf::Model& gltf, const std::vector<int>& roots, Model& model,
                std::string& error) {
    std::vector<bool> seen(gltf.nodes.size(), false);
    std::vector<std::pair<int, int>> pending;  // (gltf node, parent in model)
    // `pending` is a stack, so roots and children are pushed in reverse to come off in file order.
    // Roots {0, 3} with children {1, 2} under node 0 are visited 0, 1, 2, 3.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        pending.emplace_back(*it, -1);
    while (!pending.empty()) {
        auto [index, parent] = pending.back();
        pending.pop_back();
        if (index < 0 || static_cast<size_t>(index) >= gltf.nodes.size() || seen[index]) {
            error = fmt::format("node {} does not exist or is in the tree twice", index);
            return false;
        }
        seen[index] = true;
        const tinygltf::Node& node = gltf.nodes[index];
        // triangle_count and load_model index Model::meshes with this value and test only for a
        // negative one, which means no mesh, so the upper limit has to be enforced here.
        if (node.mesh >= static_cast<int>(gltf.meshes.size())) {
            error = fmt::format("node \"{}\" names mesh {}, which does not exist", node.name,
                                node.mesh);
            return false;
        }
        // The node is added before its children are pushed, so a parent's index is smaller than
        // its children's. pose_nodes relies on that when it reads the parent's matrix in a single
        // forward pass.
        model.nodes.push_back(read_node(node, parent));
        int self = static_cast<int>(model.nodes.size()) - 1;
        for (auto child = node.children.rbegin(); child != node.children.rend(); ++child)
            pending.emplace_back(*child, self);
    }
    return true;
}

// This and the three functions below stand in for tinygltf's file access, so no file on disk is
// opened or written when a model names one.
bool refuse_files(const std::string&, void*) {
    return false;
}
std::string keep_path(const std::string& path, void*) {
    return path;
}
bool read_no_file(std::vector<unsigned char>*, std::string* error, const std::string& path, void*) {
    if (error)
        *error += "a model may not refer to the file " + path;
    return false;
}
bool write_no_file(std::string*, const std::string&, const std::vector<unsigned char>&, void*) {
    return false;
}

}  // namespace

// Read right to left: a point is scaled, then turned, then moved, the order glTF sets for a node's
// parts.
glm::mat4 ModelNode::local_matrix() const {
    return glm::translate(glm::mat4(1.0f), translation) * glm::mat4_cast(rotation) *
           glm::scale(glm::mat4(1.0f), scale);
}

int Model::find_node(std::string_view name) const {
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

// Walks from the node up to its root, putting each parent's matrix on the left. A node at x = 1
// under a parent at x = 10, both unturned and unscaled, ends at x = 11. The walk ends because a
// parent's index is below its child's; a negative `index` gives the identity.
glm::mat4 Model::node_matrix(int index) const {
    glm::mat4 matrix(1.0f);
    for (int at = index; at >= 0; at = nodes[at].parent)
        matrix = nodes[at].local_matrix() * matrix;
    return matrix;
}

// Counts what is drawn, not what is stored: a mesh of 100 triangles used by four nodes adds 400.
size_t Model::triangle_count() const {
    size_t count = 0;
    for (const ModelNode& node : nodes) {
        if (node.mesh < 0)
            continue;
        for (const ModelPrimitive& primitive : meshes[node.mesh].primitives)
            count += primitive.indices.size() / 3;
    }
    return count;
}

std::optional<Model> load_model(std::span<const std::byte> glb, std::string& error) {
    // The loader takes the length as an unsigned int, so the cast below would cut a longer one
    // short.
    if (glb.size() > std::numeric_limits<unsigned>::max()) {
        error = "the file is too large";
        return std::nullopt;
    }
    tinygltf::TinyGLTF reader;
    reader.SetFsCallbacks({&refuse_files, &keep_path, &read_no_file, &write_no_file, nullptr});
    tinygltf::Model gltf;
    std::string warning;
    if (!reader.LoadBinaryFromMemory(&gltf, &error, &warning,
                                     reinterpret_cast<const unsigned char*>(glb.data()),
                                     static_cast<unsigned>(glb.size()))) {
        if (error.empty())
            error = "not a glTF binary";
        while (!error.empty() && error.back() == '\n')
            error.pop_back();
        return std::nullopt;
    }
    // Clears whatever the loader or the caller left there, so a successful load ends with an empty
    // message.
    error.clear();

    Model model;
    for (const tinygltf::Image& image : gltf.images)
        model.images.push_back(to_rgba(image));
    for (const tinygltf::Material& material : gltf.materials) {
        model.materials.push_back(read_material(gltf, material));
        // An image that is not in the list or could not be converted becomes -1, so a material
        // with an index of 0 or more has pixels behind it.
        int image = model.materials.back().image;
        if (image >= static_cast<int>(model.images.size()) ||
            (image >= 0 && model.images[image].rgba.empty()))
            model.materials.back().image = -1;
    }
    for (const tinygltf::Mesh& mesh : gltf.meshes) {
        // Added even when none of its primitives are triangles, so that a node's mesh index still
        // points at the right entry.
        ModelMesh& out = model.meshes.emplace_back();
        for (const tinygltf::Primitive& primitive : mesh.primitives) {
            if (primitive.mode != TINYGLTF_MODE_TRIANGLES)
                continue;
            if (!read_primitive(gltf, primitive, out.primitives.emplace_back(), error)) {
                error = fmt::format("mesh \"{}\": {}", mesh.name, error);
                return std::nullopt;
            }
        }
    }

    std::vector<int> roots;
    // A file that names no default scene gets its first one. With no scenes `roots` stays empty
    // and the model is refused below as drawing nothing.
    int scene = gltf.defaultScene >= 0 ? gltf.defaultScene : 0;
    if (scene < static_cast<int>(gltf.scenes.size()))
        roots = gltf.scenes[scene].nodes;
    if (!read_nodes(gltf, roots, model, error))
        return std::nullopt;

    // The first vertex sets both corners; starting from the default zero corners would pull the
    // origin into the box. Vertices spanning y 2 to 3 give a min y of 2, not 0.
    bool any = false;
    for (size_t i = 0; i < model.nodes.size(); ++i) {
        if (model.nodes[i].mesh < 0)
            continue;
        glm::mat4 matrix = model.node_matrix(static_cast<int>(i));
        for (const ModelPrimitive& primitive : model.meshes[model.nodes[i].mesh].primitives) {
            for (const ModelVertex& vertex : primitive.vertices) {
                glm::vec3 at = glm::vec3(matrix * glm::vec4(vertex.position, 1.0f));
                model.bounds.min = any ? glm::min(model.bounds.min, at) : at;
                model.bounds.max = any ? glm::max(model.bounds.max, at) : at;
                any = true;
            }
        }
    }
    if (!any) {
        error = "it draws nothing (no node with triangles)";
        return std::nullopt;
    }
    return model;
}

// `image` must have at least one texel and four bytes for each, since texels are read unchecked.
// Repeated calls shrink 8x2 to 4x1, 2x1 and then 1x1, where the size stays.
ModelImage half_size(const ModelImage& image) {
    ModelImage half{std::max(image.width / 2, 1), std::max(image.height / 2, 1), {}};
    half.rgba.resize(static_cast<size_t>(half.width) * half.height * 4);
    // A side of 1 texel stays 1: its texels are taken twice.
    const int step_x = image.width > 1 ? 1 : 0;
    const int step_y = image.height > 1 ? 1 : 0;
    auto texel = [&](int x, int y, int channel) {
        return static_cast<unsigned>(
            image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + channel]);
    };
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x) {
            const int left = 2 * x, top = 2 * y;
            for (int channel = 0; channel < 4; ++channel) {
                unsigned sum = texel(left, top, channel) + texel(left + step_x, top, channel) +
                               texel(left, top + step_y, channel) +
                               texel(left + step_x, top + step_y, channel);
                // Adding 2 before dividing by 4 rounds to nearest: 10, 11, 11 and 11 sum to 43 and
                // give 11, where plain division gives 10. Four texels of 255 give 1022 / 4 = 255,
                // so the result fits a byte.
                half.rgba[(static_cast<size_t>(y) * half.width + x) * 4 + channel] =
                    static_cast<uint8_t>((sum + 2) / 4);
            }
        }
    }
    return half;
}

}  // namespace lakerace
