/*
 * Moves a loaded model into GL objects and lists what to draw for each node. The constructor
 * uploads the textures first, then gives every primitive that has indices its own vertex array,
 * and last pairs nodes with the primitives of their mesh. Each vertex array mixes two sources: the
 * primitive's own vertices and the shared instance buffer, wired up by bind_instance_layout.
 * Pixels and primitives are dropped from the model once uploaded, while its nodes stay.
 */
#include "platform/render/gpu_model.h"

#include <cstddef>

#include <GLES3/gl3.h>

namespace lakerace {

namespace {

// Names must match exactly; any other material is drawn as plain.
GpuModel::Role role_of(const std::string& material) {
    if (material == "body")
        return GpuModel::Role::kBody;
    if (material == "brake_light")
        return GpuModel::Role::kBrakeLight;
    if (material == "water")
        return GpuModel::Role::kWater;
    return GpuModel::Role::kPlain;
}

}  // namespace

// Six vec4 columns fill one record: the matrix takes locations 3 to 6, the livery 7 (byte 64) and
// the extra 8 (byte 80). `instances` stays bound to GL_ARRAY_BUFFER afterwards, which
// InstanceBuffer::bind relies on for its upload.
void bind_instance_layout(unsigned instances) {
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    constexpr GLsizei kStride = sizeof(ModelInstance);
    for (int column = 0; column < 6; ++column) {
        GLuint location = 3 + column;
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, kStride,
                              reinterpret_cast<const void*>(column * sizeof(glm::vec4)));
        // Divisor 1 steps the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(location, 1);
    }
}

unsigned upload_texture(const ModelImage& image) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The smaller levels are made here rather than by glGenerateMipmap, which on a software
    // renderer first builds a shader for the job: that cost a tenth of a second at start.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    const ModelImage* above = &image;
    ModelImage smaller;
    // The mipmap filter set below needs every level down to 1x1, or the texture counts as
    // incomplete: an 8x2 image needs 4x1, 2x1 and 1x1 after it.
    for (int level = 1; above->width > 1 || above->height > 1; ++level) {
        smaller = half_size(*above);
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA, smaller.width, smaller.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, smaller.rgba.data());
        above = &smaller;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return texture;
}

GpuModel::GpuModel(Model model, unsigned instances) : model_(std::move(model)) {
    // An image without pixels still gets an entry, 0, so that textures_ keeps the same indices as
    // the model's images.
    for (const ModelImage& image : model_.images)
        textures_.push_back(image.rgba.empty() ? 0 : upload_texture(image));
    // Where each mesh's primitives begin and end in primitives_.
    std::vector<std::pair<size_t, size_t>> mesh_primitives;
    // Ranges are half-open: meshes with 2 and 3 drawable primitives get [0,2) and [2,5).
    for (const ModelMesh& mesh : model_.meshes) {
        const size_t first = primitives_.size();
        for (const ModelPrimitive& source : mesh.primitives) {
            if (source.indices.empty())
                continue;
            Primitive& out = primitives_.emplace_back();
            if (source.material >= 0)
                out.material = model_.materials[source.material];
            out.role = role_of(out.material.name);
            if (out.material.image >= 0)
                out.texture = textures_[out.material.image];
            out.index_count = static_cast<int>(source.indices.size());
            glGenVertexArrays(1, &out.vertex_array);
            glGenBuffers(2, out.buffers);
            // Bound before any attribute is set, because the vertex array records the pointers and
            // the index buffer made while it is bound.
            glBindVertexArray(out.vertex_array);
            glBindBuffer(GL_ARRAY_BUFFER, out.buffers[0]);
            glBufferData(GL_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(source.vertices.size() * sizeof(ModelVertex)),
                         source.vertices.data(), GL_STATIC_DRAW);
            constexpr GLsizei kStride = sizeof(ModelVertex);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride,
                                  reinterpret_cast<const void*>(offsetof(ModelVertex, position)));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride,
                                  reinterpret_cast<const void*>(offsetof(ModelVertex, normal)));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kStride,
                                  reinterpret_cast<const void*>(offsetof(ModelVertex, uv)));
            // Location 9, since 3 to 8 belong to the instance record.
            glEnableVertexAttribArray(9);
            glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, kStride,
                                  reinterpret_cast<const void*>(offsetof(ModelVertex, color)));
            // Comes after the vertex attributes because it switches GL_ARRAY_BUFFER; those
            // pointers have already captured the primitive's own buffer.
            bind_instance_layout(instances);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, out.buffers[1]);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(source.indices.size() * sizeof(uint32_t)),
                         source.indices.data(), GL_STATIC_DRAW);
            // Unbound so that a later index buffer binding cannot replace the one recorded here.
            glBindVertexArray(0);
        }
        // Stored even when the range is empty, so that a node's mesh number still finds its own
        // entry.
        mesh_primitives.emplace_back(first, primitives_.size());
    }
    // Runs only once primitives_ has stopped growing: placed_ holds pointers into it, which a
    // reallocation would leave dangling.
    for (size_t node = 0; node < model_.nodes.size(); ++node) {
        const int mesh = model_.nodes[node].mesh;
        if (mesh < 0 || static_cast<size_t>(mesh) >= mesh_primitives.size())
            continue;
        const auto [first, last] = mesh_primitives[static_cast<size_t>(mesh)];
        for (size_t i = first; i < last; ++i)
            placed_.push_back({static_cast<int>(node), &primitives_[i]});
    }
    // The GPU has the vertices now; keep the node tree and bounds for posing and culling.
    for (ModelMesh& mesh : model_.meshes)
        mesh.primitives.clear();
    for (ModelImage& image : model_.images)
        image.rgba.clear();
}

// The GL context must still be current here.
GpuModel::~GpuModel() {
    for (Primitive& primitive : primitives_) {
        glDeleteBuffers(2, primitive.buffers);
        glDeleteVertexArrays(1, &primitive.vertex_array);
    }
    for (unsigned texture : textures_) {
        if (texture)
            glDeleteTextures(1, &texture);
    }
}

}  // namespace lakerace
