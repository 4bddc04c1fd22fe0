// Draws every running collider's mesh (see collider_mesh.h), flat shaded with a fixed sun and
// distance haze: the world view of a scene that has no models. Each collider's vertex buffer is
// built once and moves with its object. Needs a current GL ES 3.0 context.
#pragma once

#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

#include "platform/core/handle.h"
#include "platform/render/gl_program.h"

namespace lakerace {

class Collider;
class SceneManager;

inline constexpr glm::vec4 kSkyColor{0.55f, 0.75f, 0.95f, 1.0f};

class ColliderRenderer {
  public:
    ColliderRenderer();
    ~ColliderRenderer();
    ColliderRenderer(const ColliderRenderer&) = delete;
    ColliderRenderer& operator=(const ColliderRenderer&) = delete;

    bool valid() const { return program_.valid(); }
    const std::string& error() const { return program_.error(); }

    // Draws the loaded scenes' colliders over what the frame holds.
    void draw(const SceneManager& scenes, const glm::mat4& view_projection);

  private:
    struct Buffer {
        Handle<Collider> collider;
        unsigned vertex_array = 0;
        unsigned vertex_buffer = 0;
        int vertex_count = 0;  // 0: nothing to draw for this collider
        glm::vec4 color{1.0f};
        bool used = false;
    };
    Buffer& buffer_for(Collider& collider);
    void release(Buffer& buffer);

    GlProgram program_;
    std::unordered_map<const Collider*, Buffer> buffers_;
};

}  // namespace lakerace
