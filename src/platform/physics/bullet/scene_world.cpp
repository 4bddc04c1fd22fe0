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

}  // namespace

SceneWorld::SceneWorld(const Scene& scene)
    : scene_(&scene),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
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
    ground_.remove(object);
}

void SceneWorld::remove_body(btRigidBody& body) {
    world_->removeRigidBody(&body);
}

void SceneWorld::moved(btCollisionObject& object) {
    world_->updateSingleAabb(&object);
    ground_.moved(object);
}

void SceneWorld::step(double dt) {
    // No sub-stepping: the caller runs the fixed steps itself.
    world_->stepSimulation(static_cast<btScalar>(dt), 0, static_cast<btScalar>(dt));
}

std::vector<TriggerPair> SceneWorld::touching() const {
    std::vector<TriggerPair> pairs;
    int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject& a = *manifold->getBody0();
        const btCollisionObject& b = *manifold->getBody1();
        bool a_trigger = kind_of(a) == ObjectKind::kTrigger;
        bool b_trigger = kind_of(b) == ObjectKind::kTrigger;
        if (a_trigger == b_trigger)
            continue;
        const btCollisionObject& trigger = a_trigger ? a : b;
        const btCollisionObject& other = a_trigger ? b : a;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            if (point.getDistance() >= 0)
                continue;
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
