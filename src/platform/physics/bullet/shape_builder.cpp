/*
 * Checks a collider's shape description, applies the given scale to it and makes the matching
 * Bullet shape. build_shape picks one build overload by the kind held in the variant; each
 * overload returns nullptr with a reason in error, or a BuiltShape that owns the shape and, for a
 * mesh, the arrays the shape reads. The scale ends up in the dimensions themselves, so the Bullet
 * shape is given no scaling of its own.
 */
#include "platform/physics/bullet/shape_builder.h"

#include <cmath>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <fmt/format.h>

#include "platform/physics/bullet/bullet_math.h"

namespace lakerace {

namespace {

// Infinity has to be ruled out apart, since it is greater than zero; NaN fails both tests.
bool positive(float value) {
    return std::isfinite(value) && value > 0.0f;
}

// The largest absolute scale: round volumes stay round under uneven scale.
float uniform_scale(glm::vec3 scale) {
    glm::vec3 a = glm::abs(scale);
    return std::max(a.x, std::max(a.y, a.z));
}

std::unique_ptr<BuiltShape> with_shape(std::unique_ptr<btCollisionShape> shape) {
    auto built = std::make_unique<BuiltShape>();
    built->shape = std::move(shape);
    return built;
}

std::unique_ptr<BuiltShape> build(const BoxShape& box, glm::vec3 scale, std::string& error) {
    // The absolute value lets a mirrored scale through: size 2 at scale -1.5 gives 3, and a half
    // extent of 1.5, which is what btBoxShape takes.
    glm::vec3 size = glm::abs(box.size * scale);
    if (!positive(size.x) || !positive(size.y) || !positive(size.z)) {
        error = fmt::format("box size ({}, {}, {}) must be positive on every axis", box.size.x,
                            box.size.y, box.size.z);
        return nullptr;
    }
    return with_shape(std::make_unique<btBoxShape>(to_bt(size * 0.5f)));
}

std::unique_ptr<BuiltShape> build(const SphereShape& sphere, glm::vec3 scale, std::string& error) {
    float radius = sphere.radius * uniform_scale(scale);
    if (!positive(radius)) {
        error = fmt::format("sphere radius {} must be positive", sphere.radius);
        return nullptr;
    }
    return with_shape(std::make_unique<btSphereShape>(radius));
}

std::unique_ptr<BuiltShape> build(const CapsuleShape& capsule, glm::vec3 scale,
                                  std::string& error) {
    if (capsule.direction < 0 || capsule.direction > 2) {
        error =
            fmt::format("capsule direction {} must be 0 (X), 1 (Y) or 2 (Z)", capsule.direction);
        return nullptr;
    }
    float radius = capsule.radius * uniform_scale(scale);
    // The length follows only the scale along the capsule's own axis, while the radius follows the
    // largest: radius 0.5 and height 2 along Y at scale (2, 1, 1) give radius 1, height 2 and no
    // cylinder.
    float height = capsule.height * std::abs(scale[capsule.direction]);
    if (!positive(radius) || !std::isfinite(height)) {
        error = fmt::format("capsule radius {} must be positive", capsule.radius);
        return nullptr;
    }
    // A capsule shorter than its two caps is a sphere, as the height counts the caps.
    float cylinder = std::max(0.0f, height - 2.0f * radius);
    std::unique_ptr<btCollisionShape> shape;
    if (capsule.direction == 0) {
        shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
    } else if (capsule.direction == 1) {
        shape = std::make_unique<btCapsuleShape>(radius, cylinder);
    } else {
        shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    }
    return with_shape(std::move(shape));
}

std::unique_ptr<BuiltShape> build(const MeshShape& mesh, glm::vec3 scale, std::string& error) {
    const std::vector<float>& vertices = *mesh.vertices;
    const std::vector<int>& triangles = *mesh.triangles;
    if (vertices.empty() || vertices.size() % 3 != 0) {
        error = fmt::format("mesh has {} vertex values; it needs x, y, z for each vertex",
                            vertices.size());
        return nullptr;
    }
    if (triangles.empty() || triangles.size() % 3 != 0) {
        error = fmt::format("mesh has {} triangle indices; it needs three for each triangle",
                            triangles.size());
        return nullptr;
    }
    int vertex_count = static_cast<int>(vertices.size() / 3);
    // Bullet reads vertices through these indices unchecked, so each must name a vertex: 12 values
    // make 4 vertices, and indices 0 to 3 pass.
    for (size_t i = 0; i < triangles.size(); ++i) {
        if (triangles[i] < 0 || triangles[i] >= vertex_count) {
            error = fmt::format("mesh triangle index {} (entry {}) is outside the {} vertices",
                                triangles[i], i, vertex_count);
            return nullptr;
        }
    }
    for (size_t i = 0; i < vertices.size(); ++i) {
        if (!std::isfinite(vertices[i])) {
            error = fmt::format("mesh vertex value {} (entry {}) is not a number", vertices[i], i);
            return nullptr;
        }
    }
    auto built = std::make_unique<BuiltShape>();
    built->mesh_vertices.reserve(vertices.size());
    // Entry 7 is the y of the third vertex, as 7 % 3 is 1.
    for (size_t i = 0; i < vertices.size(); ++i)
        built->mesh_vertices.push_back(vertices[i] * scale[static_cast<int>(i % 3)]);
    built->mesh_indices = triangles;
    // The vertex array keeps pointers into the two vectors, not copies. They must be filled before
    // this and not be resized while the shape lives; the heap-allocated BuiltShape keeps them at
    // one address when its owning pointer moves.
    built->mesh = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(triangles.size() / 3), built->mesh_indices.data(), 3 * sizeof(int),
        vertex_count, built->mesh_vertices.data(), 3 * sizeof(btScalar));
    built->shape = std::make_unique<btBvhTriangleMeshShape>(built->mesh.get(), true);
    // Built from the scaled vertices, so the heights and the Bullet shape share one local space.
    built->heights.build(built->mesh_vertices, built->mesh_indices);
    return built;
}

}  // namespace

std::unique_ptr<BuiltShape> build_shape(const ColliderShape& description, glm::vec3 scale,
                                        std::string& error) {
    return std::visit([&](const auto& shape) { return build(shape, scale, error); }, description);
}

}  // namespace lakerace
