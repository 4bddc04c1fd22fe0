// The flat-shaded geometry the world view draws for a collider, in its object's own units:
// solid colliders as their boxes or triangles, the lake trigger as a water plane; other
// triggers (checkpoints, lap lines, pickups) stay invisible. Colours go by name and tag.
#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace lakerace {

class Collider;
class SceneObject;

struct ColliderMesh {
    // x, y, z, then the face normal x, y, z, per vertex; three vertices a triangle.
    std::vector<float> vertices;
    glm::vec4 color{1.0f};

    static constexpr int kFloatsPerVertex = 6;
    int vertex_count() const { return static_cast<int>(vertices.size()) / kFloatsPerVertex; }
};

inline constexpr glm::vec4 kRoadColor{0.36f, 0.37f, 0.40f, 1.0f};
inline constexpr glm::vec4 kGroundColor{0.30f, 0.55f, 0.25f, 1.0f};
inline constexpr glm::vec4 kLakeColor{0.15f, 0.40f, 0.75f, 1.0f};
inline constexpr glm::vec4 kBarrierColor{0.95f, 0.55f, 0.10f, 1.0f};
inline constexpr glm::vec4 kSceneryColor{0.70f, 0.66f, 0.58f, 1.0f};

// Nothing for a hidden trigger or an empty mesh. Triangle indices outside the vertex list are
// skipped, so broken content shows gaps instead of crashing.
std::optional<ColliderMesh> build_collider_mesh(const Collider& collider);

// The colour of `collider`: its own `color` when it has one, else by its shape and its
// object's name.
glm::vec4 collider_color(const Collider& collider);

}  // namespace lakerace
