/*
 * Draws colliders from vertex buffers cached by collider address. Each draw clears the used marks,
 * walks the active objects, fetches or builds a buffer for each running collider and marks it,
 * then releases the entries left unmarked. The model matrix is read anew each frame, so a moving
 * object needs no new vertices. Later changes to a collider's shape or colour do not show while
 * its entry stays cached. The GL context must be current for construction, drawing and destruction
 * alike.
 */
#include "platform/render/collider_renderer.h"

#include <iterator>

#include <GLES3/gl3.h>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/scene_manager.h"
#include "platform/physics/collider.h"
#include "platform/render/collider_mesh.h"

namespace lakerace {

namespace {

// The #version line has to be the very first in the string, so the text starts right after the
// opening bracket. gl_Position.w is the depth along the view direction under a perspective
// projection. The fragment shader's haze uses it: none up to 150, 0.35 at 360, and a ceiling of
// 0.7 from 570 on.
constexpr char kVertexShader[] = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
uniform mat4 u_view_projection;
uniform mat4 u_model;
out vec3 v_normal;
out float v_depth;
void main() {
    v_normal = mat3(u_model) * a_normal;
    gl_Position = u_view_projection * u_model * vec4(a_position, 1.0);
    v_depth = gl_Position.w;
}
)";

// Two-sided light: the road ribbon's winding is the content's business, not the renderer's.
constexpr char kFragmentShader[] = R"(#version 300 es
precision mediump float;
in vec3 v_normal;
in float v_depth;
uniform vec4 u_color;
uniform vec4 u_sky;
out vec4 frag_color;
void main() {
    vec3 sun = normalize(vec3(0.4, 1.0, 0.3));
    float light = 0.45 + 0.55 * abs(dot(normalize(v_normal), sun));
    float haze = clamp((v_depth - 150.0) / 600.0, 0.0, 0.7);
    frag_color = vec4(mix(u_color.rgb * light, u_sky.rgb, haze), u_color.a);
}
)";

}  // namespace

ColliderRenderer::ColliderRenderer() : program_(kVertexShader, kFragmentShader) {}

// The map does not free GL names by itself, so they are deleted here, before the members go.
ColliderRenderer::~ColliderRenderer() {
    for (auto& [collider, buffer] : buffers_)
        release(buffer);
}

void ColliderRenderer::release(Buffer& buffer) {
    if (buffer.vertex_buffer)
        glDeleteBuffers(1, &buffer.vertex_buffer);
    if (buffer.vertex_array)
        glDeleteVertexArrays(1, &buffer.vertex_array);
    // Zeroed names make a second release of the same buffer do nothing.
    buffer.vertex_buffer = buffer.vertex_array = 0;
}

ColliderRenderer::Buffer& ColliderRenderer::buffer_for(Collider& collider) {
    auto found = buffers_.find(&collider);
    // A freed collider's address can come back for a new one: the handle tells them apart.
    if (found != buffers_.end() && found->second.collider.get() == &collider)
        return found->second;
    // The stale entry's GL objects are deleted before it is erased, as the map holds the only
    // record of their names.
    if (found != buffers_.end()) {
        release(found->second);
        buffers_.erase(found);
    }
    Buffer& buffer = buffers_[&collider];
    buffer.collider = Handle<Collider>(collider);
    std::optional<ColliderMesh> mesh = build_collider_mesh(collider);
    // A collider with nothing to draw keeps its entry with a vertex count of 0, so its mesh is not
    // built again on the next frame.
    if (!mesh)
        return buffer;
    buffer.color = mesh->color;
    buffer.vertex_count = mesh->vertex_count();
    glGenVertexArrays(1, &buffer.vertex_array);
    glGenBuffers(1, &buffer.vertex_buffer);
    glBindVertexArray(buffer.vertex_array);
    // The buffer must be bound before the attribute pointers are set, because each pointer records
    // the buffer bound at that moment. A vertex is six floats, so the stride is 24 bytes and the
    // normal starts at byte 12.
    glBindBuffer(GL_ARRAY_BUFFER, buffer.vertex_buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(float)),
                 mesh->vertices.data(), GL_STATIC_DRAW);
    constexpr GLsizei kStride = ColliderMesh::kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    return buffer;
}

void ColliderRenderer::draw(const SceneManager& scenes, const glm::mat4& view_projection) {
    if (!valid())
        return;
    glEnable(GL_DEPTH_TEST);
    // Back faces stay visible, which the two-sided light in the fragment shader counts on.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(program_.id());
    glUniformMatrix4fv(program_.uniform("u_view_projection"), 1, GL_FALSE,
                       glm::value_ptr(view_projection));
    glUniform4fv(program_.uniform("u_sky"), 1, glm::value_ptr(kSkyColor));
    int model_at = program_.uniform("u_model");
    int color_at = program_.uniform("u_color");

    for (auto& [collider, buffer] : buffers_)
        buffer.used = false;
    scenes.for_each_object([&](SceneObject& object) {
        if (!object.active_in_hierarchy())
            return;
        for (Collider* collider : object.get_components<Collider>()) {
            if (!collider->is_running())
                continue;
            Buffer& buffer = buffer_for(*collider);
            // Marked before the check for an empty mesh; otherwise the sweep below would drop
            // empty entries and each frame would rebuild them.
            buffer.used = true;
            if (buffer.vertex_count == 0)
                continue;
            glm::mat4 model = object.world_matrix();
            glUniformMatrix4fv(model_at, 1, GL_FALSE, glm::value_ptr(model));
            glUniform4fv(color_at, 1, glm::value_ptr(buffer.color));
            glBindVertexArray(buffer.vertex_array);
            glDrawArrays(GL_TRIANGLES, 0, buffer.vertex_count);
        }
    });
    glBindVertexArray(0);
    // Colliders of an unloaded scene or a destroyed object give their buffers back.
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        // A collider that is inactive or not running this frame is unmarked too: its buffer goes
        // now and is built again when it returns.
        if (it->second.used && it->second.collider) {
            ++it;
            continue;
        }
        release(it->second);
        it = buffers_.erase(it);
    }
    glDisable(GL_DEPTH_TEST);
}

}  // namespace lakerace
