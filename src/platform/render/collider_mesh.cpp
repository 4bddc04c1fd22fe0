/*
 * Turns a collider's shape into a list of triangles with one normal per face, offset by the
 * collider's centre. Boxes, spheres and capsules go through the box builder, while triangle meshes
 * are added face by face. Both paths end in add_triangle, which derives the normal from the order
 * of the corners. Triggers take a path of their own, where only the lake's box yields geometry.
 */
#include "platform/render/collider_mesh.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <type_traits>
#include <variant>

#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"

namespace lakerace {

namespace {

constexpr char kLakeName[] = "Lake";
// The water sits just under the road, over the ground's top face.
constexpr float kLakeSurfaceDrop = 0.03f;

// Corners run counter-clockwise seen from the front: (-1,1,-1), (-1,1,1), (1,1,1) give the cross
// product (0,4,0), a normal pointing up.
void add_triangle(ColliderMesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    glm::vec3 normal = glm::cross(b - a, c - a);
    float length = glm::length(normal);
    // The cross product's length is twice the triangle's area; a sliver is dropped because
    // dividing by almost nothing would ruin its normal.
    if (length < 1e-9f)
        return;
    normal /= length;
    for (glm::vec3 p : {a, b, c})
        mesh.vertices.insert(mesh.vertices.end(), {p.x, p.y, p.z, normal.x, normal.y, normal.z});
}

// The corners must go round the outline in order, so that both halves, cut along a-c, face the
// same way.
void add_quad(ColliderMesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    add_triangle(mesh, a, b, c);
    add_triangle(mesh, a, c, d);
}

void add_box(ColliderMesh& mesh, glm::vec3 center, glm::vec3 size) {
    glm::vec3 h = size * 0.5f;
    // Each sign picks a side: with centre (0,1,0) and size (2,2,4), corner(1,-1,1) is (1,0,2).
    auto corner = [&](float x, float y, float z) { return center + glm::vec3(x, y, z) * h; };
    // Top, bottom, +Z, -Z, +X, -X, each wound so that its normal points out of the box.
    add_quad(mesh, corner(-1, 1, -1), corner(-1, 1, 1), corner(1, 1, 1), corner(1, 1, -1));
    add_quad(mesh, corner(-1, -1, -1), corner(1, -1, -1), corner(1, -1, 1), corner(-1, -1, 1));
    add_quad(mesh, corner(-1, -1, 1), corner(1, -1, 1), corner(1, 1, 1), corner(-1, 1, 1));
    add_quad(mesh, corner(-1, -1, -1), corner(-1, 1, -1), corner(1, 1, -1), corner(1, -1, -1));
    add_quad(mesh, corner(1, -1, -1), corner(1, 1, -1), corner(1, 1, 1), corner(1, -1, 1));
    add_quad(mesh, corner(-1, -1, -1), corner(-1, -1, 1), corner(-1, 1, 1), corner(-1, 1, -1));
}

void add_mesh(ColliderMesh& mesh, const MeshShape& shape, glm::vec3 center) {
    const std::vector<float>& v = *shape.vertices;
    const std::vector<int>& t = *shape.triangles;
    int vertex_count = static_cast<int>(v.size() / 3);
    auto point = [&](int i) {
        auto at = static_cast<size_t>(i) * 3;
        return center + glm::vec3(v[at], v[at + 1], v[at + 2]);
    };
    // One or two indices left over at the end are ignored: 7 indices make two triangles.
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        int a = t[i], b = t[i + 1], c = t[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= vertex_count || b >= vertex_count || c >= vertex_count)
            continue;
        add_triangle(mesh, point(a), point(b), point(c));
    }
}

}  // namespace

std::optional<ColliderMesh> build_collider_mesh(const Collider& collider) {
    const SceneObject& object = collider.object();
    glm::vec3 center(collider.center[0], collider.center[1], collider.center[2]);
    ColliderShape shape = collider.shape();
    ColliderMesh mesh;
    mesh.color = collider_color(collider);

    if (collider.isTrigger) {
        const auto* box = std::get_if<BoxShape>(&shape);
        if (object.name() != kLakeName || !box)
            return std::nullopt;
        glm::vec3 h = box->size * 0.5f;
        // The plane hangs from the box's centre, not its top face; the box's height plays no part.
        float y = center.y - kLakeSurfaceDrop;
        add_quad(mesh, {center.x - h.x, y, center.z - h.z}, {center.x - h.x, y, center.z + h.z},
                 {center.x + h.x, y, center.z + h.z}, {center.x + h.x, y, center.z - h.z});
        return mesh;
    }
    std::visit(
        [&](const auto& s) {
            using S = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<S, BoxShape>) {
                add_box(mesh, center, s.size);
            } else if constexpr (std::is_same_v<S, SphereShape>) {
                // A sphere is drawn as the cube that encloses it.
                add_box(mesh, center, glm::vec3(s.radius * 2.0f));
            } else if constexpr (std::is_same_v<S, CapsuleShape>) {
                glm::vec3 size(s.radius * 2.0f);
                // The capsule's long axis takes the full height: radius 0.5, height 2 and
                // direction 1 give a box of (1,2,1). The clamp keeps the index inside the vector.
                size[std::clamp(s.direction, 0, 2)] = s.height;
                add_box(mesh, center, size);
            } else if (s.vertices && s.triangles) {
                // add_mesh dereferences both lists unchecked, so a shape lacking either adds
                // nothing and ends as nullopt below.
                add_mesh(mesh, s, center);
            }
        },
        shape);
    if (mesh.vertices.empty())
        return std::nullopt;
    return mesh;
}

glm::vec4 collider_color(const Collider& collider) {
    // An alpha above zero marks a colour as set. After that the first match wins, so a "Road
    // Barrier" gets the barrier colour, even as a mesh.
    if (collider.color[3] > 0.0f)
        return {collider.color[0], collider.color[1], collider.color[2], collider.color[3]};
    const bool is_mesh = std::holds_alternative<MeshShape>(collider.shape());
    const std::string& name = collider.object().name();
    if (name == kLakeName)
        return kLakeColor;
    if (name.find("Ground") != std::string::npos)
        return kGroundColor;
    if (name.find("Barrier") != std::string::npos)
        return kBarrierColor;
    if (is_mesh || name.find("Road") != std::string::npos)
        return kRoadColor;
    return kSceneryColor;
}

}  // namespace lakerace
