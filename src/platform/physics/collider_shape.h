// What a collider's volume is, in its object's own units and before scale: a plain description
// that the physics turns into a collision shape, so collider headers stay free of Bullet.
#pragma once

#include <variant>
#include <vector>

#include <glm/glm.hpp>

namespace lakerace {

struct BoxShape {
    glm::vec3 size{1.0f};  // full edge lengths
};

struct SphereShape {
    float radius = 0.5f;
};

struct CapsuleShape {
    float radius = 0.5f;
    float height = 2.0f;  // end to end, caps included
    int direction = 1;    // the long axis: 0 X, 1 Y, 2 Z
};

// A static triangle mesh: x, y, z per vertex and three vertex indices per triangle.
struct MeshShape {
    const std::vector<float>* vertices = nullptr;
    const std::vector<int>* triangles = nullptr;
};

using ColliderShape = std::variant<BoxShape, SphereShape, CapsuleShape, MeshShape>;

}  // namespace lakerace
