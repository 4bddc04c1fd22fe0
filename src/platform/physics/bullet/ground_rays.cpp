/*
 * Finds the nearest scenery a ray segment hits. Triangle meshes are copied into one world-space
 * mesh with a single Bullet tree and a grid over its leaves, while other shapes are cast at one by
 * one. Adding, removing or moving a mesh only marks the joined copy stale, and the next cast
 * rebuilds it. Both kinds of scenery report to the same callback, so the nearest hit wins, and a
 * table with one entry per triangle leads from the joined mesh back to the original object.
 */
#include "platform/physics/bullet/ground_rays.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>

namespace lakerace {

namespace {

// Keeps the nearest hit and which scenery it belongs to: for the joined tree, the object its
// triangle came from.
struct NearestHit final : btCollisionWorld::ClosestRayResultCallback {
    NearestHit(const btVector3& from, const btVector3& to,
               const std::vector<const btCollisionObject*>& owners)
        : ClosestRayResultCallback(from, to), owners(owners) {}

    // The base class takes each reported hit as the new closest and relies on Bullet to report
    // only nearer ones, so the owner can be overwritten every time too.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& hit, bool normal_in_world) override {
        btScalar fraction = ClosestRayResultCallback::addSingleResult(hit, normal_in_world);
        owner = hit.m_collisionObject;
        if (hit.m_collisionObject == tree && hit.m_localShapeInfo) {
            // With a mesh of 2 triangles joined before one of 3, owners holds A, A, B, B, B, and
            // triangle 2 belongs to B. An index outside the table leaves no owner, which cast
            // treats as no hit.
            auto triangle = static_cast<size_t>(hit.m_localShapeInfo->m_triangleIndex);
            owner = triangle < owners.size() ? owners[triangle] : nullptr;
        }
        return fraction;
    }

    const std::vector<const btCollisionObject*>& owners;
    const btCollisionObject* tree = nullptr;
    const btCollisionObject* owner = nullptr;
};

// Copies a mesh's triangles into world space, noting the object they come from.
struct TriangleCopier final : btInternalTriangleIndexCallback {
    TriangleCopier(std::vector<btVector3>& v, std::vector<int>& i,
                   std::vector<const btCollisionObject*>& o)
        : vertices(v), indices(i), owners(o) {}

    // Corners are not shared between triangles: triangle n takes indices 3n to 3n + 2, and its
    // owner is entry n. The caller sets object and to_world before each mesh.
    void internalProcessTriangleIndex(btVector3* triangle, int, int) override {
        for (int corner = 0; corner < 3; ++corner) {
            indices.push_back(static_cast<int>(vertices.size()));
            vertices.push_back(to_world(triangle[corner]));
        }
        owners.push_back(object);
    }

    std::vector<btVector3>& vertices;
    std::vector<int>& indices;
    std::vector<const btCollisionObject*>& owners;
    btTransform to_world;
    const btCollisionObject* object = nullptr;
};

// What btCollisionWorld::rayTestSingle hands a triangle mesh's hits on with: each as a hit on
// `object`, its normal turned into the world.
struct TreeHits final : btTriangleRaycastCallback {
    TreeHits(const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& result, const btCollisionObject& object)
        : btTriangleRaycastCallback(from, to, result.m_flags), result(result), object(object) {}

    btScalar reportHit(const btVector3& normal, btScalar fraction, int part,
                       int triangle) override {
        // Lives only for this call, so the receiver must read the triangle index before returning,
        // as NearestHit does.
        btCollisionWorld::LocalShapeInfo info;
        info.m_shapePart = part;
        info.m_triangleIndex = triangle;
        const btVector3 world_normal = object.getWorldTransform().getBasis() * normal;
        btCollisionWorld::LocalRayResult hit(&object, &info, world_normal, fraction);
        // The returned fraction becomes the base class's new limit, so triangles farther along the
        // ray are skipped from then on.
        return result.addSingleResult(hit, true);
    }

    btCollisionWorld::RayResultCallback& result;
    const btCollisionObject& object;
};

// True only for Bullet's plain triangle mesh type, which the cast to btBvhTriangleMeshShape in
// join_meshes depends on.
bool is_mesh(const btCollisionObject& object) {
    return object.getCollisionShape()->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE;
}

}  // namespace

GroundRays::GroundRays() = default;

GroundRays::~GroundRays() = default;

void GroundRays::add(btCollisionObject& object) {
    // Kept as a bare pointer, not owned: the object has to be removed before it is destroyed.
    objects_.push_back(&object);
    joined_ = false;
}

void GroundRays::remove(btCollisionObject& object) {
    if (std::erase(objects_, &object) > 0)
        joined_ = false;
}

void GroundRays::moved(const btCollisionObject& object) {
    // Only meshes have their position baked into the joined copy; other shapes are cast at with
    // their current transform.
    if (is_mesh(object) && std::find(objects_.begin(), objects_.end(), &object) != objects_.end())
        joined_ = false;
}

void GroundRays::join_meshes() {
    joined_ = true;
    loose_.clear();
    vertices_.clear();
    indices_.clear();
    owners_.clear();
    grid_ = LeafGrid();
    // The tree refers to the mesh interface, so it goes first.
    tree_.reset();
    mesh_.reset();
    TriangleCopier copier(vertices_, indices_, owners_);
    const btVector3 everywhere(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    for (btCollisionObject* object : objects_) {
        if (!is_mesh(*object)) {
            loose_.push_back(object);
            continue;
        }
        copier.object = object;
        copier.to_world = object->getWorldTransform();
        auto* shape = static_cast<btBvhTriangleMeshShape*>(object->getCollisionShape());
        shape->getMeshInterface()->InternalProcessAllTriangles(&copier, -everywhere, everywhere);
    }
    // With no triangles tree_ stays null, and cast then skips the joined mesh.
    if (owners_.empty())
        return;
    // Bullet keeps pointers into indices_ and vertices_ and copies neither, so both must stay
    // unchanged until the next join. The vertex stride is a whole btVector3, which steps over its
    // unused fourth component.
    mesh_ = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(owners_.size()), indices_.data(), 3 * sizeof(int),
        static_cast<int>(vertices_.size()), vertices_[0].m_floats, sizeof(btVector3));
    tree_ = std::make_unique<btBvhTriangleMeshShape>(mesh_.get(), true);
    tree_object_.setCollisionShape(tree_.get());
    grid_.build(*tree_->getOptimizedBvh(), owners_.size());
}

void GroundRays::cast_at_tree(const btVector3& from, const btVector3& to,
                              btCollisionWorld::RayResultCallback& nearest) {
    // As btCollisionWorld::rayTestSingle casts at a triangle mesh, with the grid's leaves for the
    // tree's walk.
    const btTransform to_tree = tree_object_.getWorldTransform().inverse();
    const btVector3 from_in_tree = to_tree * from;
    const btVector3 to_in_tree = to_tree * to;
    met_.clear();
    // Without a grid, or when the walk returns false, Bullet's own tree walk gives the answer
    // instead. Whatever the failed walk left in met_ is ignored.
    if (grid_.empty() || !grid_.walk(from_in_tree, to_in_tree, met_)) {
        btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                        btTransform(btQuaternion::getIdentity(), to), &tree_object_,
                                        tree_.get(), tree_object_.getWorldTransform(), nearest);
        return;
    }
    TreeHits hits(from_in_tree, to_in_tree, nearest, tree_object_);
    // Starts from the nearest hit known so far, so triangles beyond it are rejected.
    hits.m_hitFraction = nearest.m_closestHitFraction;
    const btVector3& scaling = mesh_->getScaling();
    for (int triangle : met_) {
        // The joined meshes are one part.
        btVector3 corners[3];
        for (int corner = 2; corner >= 0; --corner) {
            const btVector3& v = vertices_[static_cast<size_t>(
                indices_[3 * static_cast<size_t>(triangle) + static_cast<size_t>(corner)])];
            corners[corner] =
                btVector3(v.x() * scaling.x(), v.y() * scaling.y(), v.z() * scaling.z());
        }
        // The index passed on is the one in the joined mesh, which NearestHit needs to look up the
        // owner.
        hits.processTriangle(corners, 0, triangle);
    }
}

std::optional<GroundHit> GroundRays::cast(const btVector3& from, const btVector3& to) {
    // Must come before any use of tree_ or owners_, which may still describe scenery that has been
    // removed or moved.
    if (!joined_)
        join_meshes();
    NearestHit nearest(from, to, owners_);
    nearest.tree = &tree_object_;
    const btTransform start(btQuaternion::getIdentity(), from);
    const btTransform end(btQuaternion::getIdentity(), to);
    // A hit here lowers the closest fraction, so the loose objects below count only where they are
    // nearer.
    if (tree_)
        cast_at_tree(from, to, nearest);
    // The box around the segment, for a cheap rejection before the exact test.
    btVector3 low = from;
    btVector3 high = from;
    low.setMin(to);
    high.setMax(to);
    for (btCollisionObject* object : loose_) {
        // The bounds the broadphase keeps: the physics updates them when it moves scenery.
        const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
        // An object without a broadphase proxy has no bounds to compare and goes straight to the
        // exact test.
        if (proxy && !TestAabbAgainstAabb2(low, high, proxy->m_aabbMin, proxy->m_aabbMax))
            continue;
        btCollisionWorld::rayTestSingle(start, end, object, object->getCollisionShape(),
                                        object->getWorldTransform(), nearest);
    }
    if (!nearest.hasHit() || !nearest.owner)
        return std::nullopt;
    // The fraction runs from 0 at `from` to 1 at `to`: a ray from height 10 down to 0 that hits at
    // height 4 gives 0.6.
    return GroundHit{nearest.owner, nearest.m_hitPointWorld, nearest.m_hitNormalWorld.normalized(),
                     nearest.m_closestHitFraction};
}

}  // namespace lakerace
