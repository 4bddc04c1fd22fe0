// Turns a collider's shape description into a Bullet collision shape. Platform-internal.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include "platform/physics/bullet/mesh_heights.h"
#include "platform/physics/bullet/mesh_heights.h"
#include "platform/physics/collider_shape.h"

namespace lakerace {

// A shape with the storage it refers to. Members are declared so that the shape goes first.
struct BuiltShape {
    MeshHeights heights;  // of the mesh, when it is one
    std::vector<btScalar> mesh_vertices;
    std::vector<int> mesh_indices;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    std::unique_ptr<btCollisionShape> shape;

    bool concave() const { return mesh != nullptr; }
};

// The shape scaled by `scale`, or nullptr with the reason in `error` for a volume that cannot
// be built (a size that is not positive, a mesh with a bad index...).
std::unique_ptr<BuiltShape> build_shape(const ColliderShape& description, glm::vec3 scale,
                                        std::string& error);

}  // namespace lakerace
