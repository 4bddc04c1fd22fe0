#include "platform/physics/bullet/scene_world.h"

#include <cmath>

#include "platform/physics/bullet/bullet_math.h"
#include "platform/physics/bullet/physics_entries.h"

namespace lakerace {

namespace {

ObjectKind kind_of(const btCollisionObject& object) {
    return static_cast<ObjectKind>(object.getUserIndex());
}

// The registered collider behind `object` at compound child `child`, or 0.
uint64_t collider_id(const btCollisionObject& object, int child) {
    switch (kind_of(object)) {
        case ObjectKind::kBody: {
            auto* body = static_cast<const PhysicsBody*>(object.getUserPointer());
            if (body->colliders.empty())
                return 0;
            // The colliders must stand in the same order as the compound's children. With two
            // colliders, child 1 gives the second, while -1 or 2 falls back to the first.
            bool valid = child >= 0 && child < static_cast<int>(body->colliders.size());
            return body->colliders[valid ? static_cast<size_t>(child) : 0]->id;
        }
        case ObjectKind::kTrigger:
        case ObjectKind::kScenery:
            return static_cast<const PhysicsCollider*>(object.getUserPointer())->id;
        case ObjectKind::kNone:
            break;
    }
    return 0;
}

// A touch whose normal leans further from level than this (its sine) holds a body up or down.
constexpr btScalar kSideways = 0.75f;
// Points further apart than this (m) do not touch.
constexpr btScalar kTouching = 0.01f;

PhysicsBody* body_of(const btCollisionObject& object) {
    return kind_of(object) == ObjectKind::kBody ? static_cast<PhysicsBody*>(object.getUserPointer())
                                                : nullptr;
}

btVector3 velocity_at(const btCollisionObject& object, const btVector3& point) {
    const btRigidBody* body = btRigidBody::upcast(&object);
    return body ? body->getVelocityInLocalPoint(point - body->getCenterOfMassPosition())
                : btVector3(0, 0, 0);
}

void keep_fastest(PhysicsBody* body, const btVector3& point, const btVector3& normal,
                  btScalar sliding) {
    if (body && (!body->scrape || body->scrape->sliding < sliding))
        body->scrape = BodyScrape{to_glm(point), to_glm(normal), static_cast<float>(sliding)};
}

// Beyond a body's bounds, the room a body is kept from a triangle's before their pass is left out:
// far more than the tree's rounding of bounds and Bullet's contact distance.
constexpr float kClearance = 0.1f;
// How far into a mesh's bounds each part's must reach to be sure Bullet finds them overlapping.
constexpr float kOverlap = 0.001f;

bool overlap(const btVector3& low, const btVector3& high, const btVector3& other_low,
             const btVector3& other_high, btScalar by) {
    for (int axis = 0; axis < 3; ++axis) {
        if (low[axis] > other_high[axis] - by || high[axis] < other_low[axis] + by)
            return false;
    }
    return true;
}

// The bounds of the box from `low` to `high` once `to_local` has moved it.
void moved_bounds(const btTransform& to_local, const btVector3& low, const btVector3& high,
                  btVector3& local_low, btVector3& local_high) {
    local_low = local_high = to_local * low;
    for (int corner = 1; corner < 8; ++corner) {
        const btVector3 point(corner & 1 ? high.x() : low.x(), corner & 2 ? high.y() : low.y(),
                              corner & 4 ? high.z() : low.z());
        const btVector3 moved = to_local * point;
        local_low.setMin(moved);
        local_high.setMax(moved);
    }
}

}  // namespace

// Bullet's pass over each pair of objects whose bounds meet, except a body's over a triangle mesh
// it is well clear of. There every part of the body has had its pass over the mesh, none of them
// touches it, and none can come near a triangle of it: the pass would find no contact and change
// nothing, and reading the mesh's tree for each part is most of a step's collision work while the
// wheels carry the cars over the ground.
class SceneWorld::Dispatcher final : public btCollisionDispatcher {
  public:
    explicit Dispatcher(btCollisionConfiguration* configuration)
        : btCollisionDispatcher(configuration) {
        setNearCallback(&Dispatcher::near);
    }

  private:
    static void near(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                     const btDispatcherInfo& info) {
        if (info.m_dispatchFunc != btDispatcherInfo::DISPATCH_DISCRETE || !pair.m_algorithm ||
            !static_cast<Dispatcher&>(dispatcher).clear(pair))
            defaultNearCallback(pair, dispatcher, info);
    }

    bool clear(const btBroadphasePair& pair) {
        const auto* first = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto* second = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        const bool body_first = kind_of(*first) == ObjectKind::kBody;
        const btCollisionObject& body = body_first ? *first : *second;
        const btCollisionObject& mesh = body_first ? *second : *first;
        if (kind_of(body) != ObjectKind::kBody || kind_of(mesh) != ObjectKind::kScenery ||
            body.getCollisionShape()->getShapeType() != COMPOUND_SHAPE_PROXYTYPE ||
            mesh.getCollisionShape()->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE)
            return false;
        const MeshHeights& heights =
            static_cast<const PhysicsCollider*>(mesh.getUserPointer())->shape->heights;
        const auto* parts = static_cast<const btCompoundShape*>(body.getCollisionShape());
        manifolds_.resize(0);
        pair.m_algorithm->getAllContactManifolds(manifolds_);
        if (manifolds_.size() != parts->getNumChildShapes())
            return false;
        for (int i = 0; i < manifolds_.size(); ++i) {
            if (manifolds_[i]->getNumContacts() != 0)
                return false;
        }
        // Each part still overlaps the mesh's bounds, so the pass would keep its pass over it.
        btVector3 mesh_low, mesh_high;
        mesh.getCollisionShape()->getAabb(mesh.getWorldTransform(), mesh_low, mesh_high);
        for (int i = 0; i < parts->getNumChildShapes(); ++i) {
            btVector3 part_low, part_high;
            parts->getChildShape(i)->getAabb(body.getWorldTransform() * parts->getChildTransform(i),
                                             part_low, part_high);
            if (!overlap(part_low, part_high, mesh_low, mesh_high, kOverlap))
                return false;
        }
        const btBroadphaseProxy& body_bounds = *body.getBroadphaseHandle();
        btVector3 low, high;
        moved_bounds(mesh.getWorldTransform().inverse(), body_bounds.m_aabbMin,
                     body_bounds.m_aabbMax, low, high);
        return heights.clear_of(low, high, kClearance);
    }

    btManifoldArray manifolds_;
};

SceneWorld::SceneWorld(const Scene& scene)
    : scene_(&scene),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<Dispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), configuration_.get())) {
    world_->setGravity(btVector3(0, -kGravity, 0));
    // Bullet would work out every object's bounds each step; the physics updates those of the
    // scenery and triggers it moves itself, so only the active bodies' are left to Bullet.
    world_->setForceUpdateAllAabbs(false);
}

SceneWorld::~SceneWorld() = default;

void SceneWorld::add_scenery(btCollisionObject& object) {
    // Bullet pairs two objects when each one's mask accepts the other's group, so scenery and
    // triggers, which both accept bodies alone, never pair up.
    world_->addCollisionObject(&object, kSceneryGroup, kBodyGroup);
    ground_.add(object);
}

void SceneWorld::add_trigger(btCollisionObject& object) {
    world_->addCollisionObject(&object, kTriggerGroup, kBodyGroup);
}

void SceneWorld::add_body(btRigidBody& body) {
    world_->addRigidBody(&body, kBodyGroup, kSceneryGroup | kBodyGroup | kTriggerGroup);
}

void SceneWorld::remove_object(btCollisionObject& object) {
    world_->removeCollisionObject(&object);
    // Triggers come through here too, so ground_ must cope with objects it was never given.
    ground_.remove(object);
}

void SceneWorld::remove_body(btRigidBody& body) {
    world_->removeRigidBody(&body);
}

void SceneWorld::moved(btCollisionObject& object) {
    // Bounds of still objects are not refreshed by the step, so without this call the broadphase
    // would go on looking for pairs at the old place.
    world_->updateSingleAabb(&object);
    ground_.moved(object);
}

void SceneWorld::step(double dt) {
    // No sub-stepping: the caller runs the fixed steps itself.
    world_->stepSimulation(static_cast<btScalar>(dt), 0, static_cast<btScalar>(dt));
}

// A pair is listed once for each overlapping contact point, so the result can hold duplicates.
std::vector<TriggerPair> SceneWorld::touching() const {
    std::vector<TriggerPair> pairs;
    int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject& a = *manifold->getBody0();
        const btCollisionObject& b = *manifold->getBody1();
        bool a_trigger = kind_of(a) == ObjectKind::kTrigger;
        bool b_trigger = kind_of(b) == ObjectKind::kTrigger;
        // Equal flags mean two solids or two triggers, and neither makes an entry.
        if (a_trigger == b_trigger)
            continue;
        const btCollisionObject& trigger = a_trigger ? a : b;
        const btCollisionObject& other = a_trigger ? b : a;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            // Bullet keeps points for volumes that are close but still apart; a negative distance
            // means real overlap.
            if (point.getDistance() >= 0)
                continue;
            // Index 0 belongs to body 0 and index 1 to body 1, so the child index has to come from
            // the side that is not the trigger.
            uint64_t entering = collider_id(other, a_trigger ? point.m_index1 : point.m_index0);
            if (entering != 0)
                pairs.push_back({collider_id(trigger, -1), entering});
        }
    }
    return pairs;
}

void SceneWorld::note_scrapes() const {
    int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject& a = *manifold->getBody0();
        const btCollisionObject& b = *manifold->getBody1();
        PhysicsBody* body_a = body_of(a);
        PhysicsBody* body_b = body_of(b);
        bool solid_pair = kind_of(a) != ObjectKind::kTrigger && kind_of(b) != ObjectKind::kTrigger;
        if (!solid_pair || (!body_a && !body_b))
            continue;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            const btVector3& normal = point.m_normalWorldOnB;  // from b towards a
            if (point.getDistance() > kTouching || std::abs(normal.y()) > kSideways)
                continue;
            btVector3 on_a = point.getPositionWorldOnA();
            btVector3 on_b = point.getPositionWorldOnB();
            btVector3 relative = velocity_at(a, on_a) - velocity_at(b, on_b);
            btScalar sliding = (relative - normal * relative.dot(normal)).length();
            keep_fastest(body_a, on_a, normal, sliding);
            keep_fastest(body_b, on_b, -normal, sliding);
        }
    }
}

}  // namespace lakerace
