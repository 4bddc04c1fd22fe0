// What a car's wheel rays are cast against: the scenery of one world. The triangle meshes (road,
// kerbs, grass...) are joined into one tree of triangles in world space, so a ray walks one tree
// instead of one for each mesh; other scenery (boxes, spheres) is tested one by one. The joined
// tree is built again on the first ray after scenery joins, leaves or moves, with a grid of its
// leaves that a ray reads instead of walking the tree. Platform-internal.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "platform/physics/bullet/leaf_grid.h"

namespace lakerace {

struct GroundHit {
    const btCollisionObject* object = nullptr;  // the scenery hit
    btVector3 point;
    btVector3 normal;   // of unit length
    btScalar fraction;  // of the way from the ray's start to its end
};

class GroundRays {
  public:
    GroundRays();
    ~GroundRays();
    GroundRays(const GroundRays&) = delete;
    GroundRays& operator=(const GroundRays&) = delete;

    void add(btCollisionObject& object);
    void remove(btCollisionObject& object);
    // The object has moved (it is already where it now stands).
    void moved(const btCollisionObject& object);

    // The nearest scenery the ray from `from` to `to` meets.
    std::optional<GroundHit> cast(const btVector3& from, const btVector3& to);

  private:
    void join_meshes();
    // The joined tree's hits on the ray into `nearest`.
    void cast_at_tree(const btVector3& from, const btVector3& to,
                      btCollisionWorld::RayResultCallback& nearest);

    std::vector<btCollisionObject*> objects_;  // in the order they joined
    bool joined_ = false;
    std::vector<btCollisionObject*> loose_;  // the objects that are not triangle meshes
    // The joined meshes: three vertices per triangle, and the object each triangle comes from.
    std::vector<btVector3> vertices_;
    std::vector<int> indices_;
    std::vector<const btCollisionObject*> owners_;
    std::unique_ptr<btTriangleIndexVertexArray> mesh_;
    std::unique_ptr<btBvhTriangleMeshShape> tree_;
    btCollisionObject tree_object_;
    LeafGrid grid_;
    std::vector<int> met_;  // the triangles the ray being cast meets
};

}  // namespace lakerace
