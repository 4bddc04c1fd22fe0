/*
 * Keeps an entry for each registered collider and rigid body, and builds the Bullet objects that
 * stand for them in the world of their scene. place() decides whether a collider becomes a
 * trigger, scenery or a part of the nearest registered body above it, and unplace() undoes that.
 * rebuild() makes a body's compound shape from its parts and puts the body in the world. Each
 * component's state_ points at its entry and is null when it has none. Joining or leaving sets
 * joined_or_left_, which makes check_placements() look again for objects that now hang elsewhere
 * and for worlds nobody uses.
 */
#include "platform/physics/bullet/physics_registry.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/bullet/body_attachment.h"
#include "platform/physics/bullet/bullet_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

namespace lakerace {

namespace {

// Below this a mass makes the solver blow up; content that asks for less gets this.
constexpr float kMinMass = 0.001f;

void set_user(btCollisionObject& object, ObjectKind kind, void* entry) {
    object.setUserIndex(static_cast<int>(kind));
    object.setUserPointer(entry);
}

void log_left_out(const Component& component, const std::string& reason) {
    debug_log::error(fmt::format("{} on \"{}\": {}; it takes no part in physics",
                                 component.type_name(), component.object().path(), reason));
}

// Bullet takes damping as a share between 0 and 1: a drag of 1.5 becomes 1, and one that is not
// finite becomes 0.
btScalar share_per_second(float value) {
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

PhysicsRegistry::~PhysicsRegistry() {
    // Attachments let go while the Bullet body still exists and stands in its world, then the body
    // leaves the world. The entries and worlds are freed only after everything has been taken out.
    for (auto& [id, body] : bodies_) {
        detach(*body);
        if (body->in_world)
            body->world->remove_body(*body->body);
        body->component->state_ = nullptr;
    }
    for (auto& [id, collider] : colliders_) {
        if (collider->own)
            collider->world->remove_object(*collider->own);
        collider->component->state_ = nullptr;
    }
    // Bodies first: their compounds point at the colliders' shapes.
    bodies_.clear();
    colliders_.clear();
    worlds_.clear();
}

PhysicsCollider* PhysicsRegistry::collider(uint64_t id) const {
    auto it = colliders_.find(id);
    return it == colliders_.end() ? nullptr : it->second.get();
}

PhysicsBody* PhysicsRegistry::body(uint64_t id) const {
    auto it = bodies_.find(id);
    return it == bodies_.end() ? nullptr : it->second.get();
}

SceneWorld* PhysicsRegistry::world_of(const Scene* scene) const {
    for (const auto& world : worlds_) {
        if (world->scene() == scene)
            return world.get();
    }
    return nullptr;
}

SceneWorld& PhysicsRegistry::world_for(const Scene& scene) {
    if (SceneWorld* world = world_of(&scene))
        return *world;
    worlds_.push_back(std::make_unique<SceneWorld>(scene));
    return *worlds_.back();
}

// Starts at the object itself, so a body on the collider's own object wins over one on a parent. A
// RigidBody without an entry is passed over.
PhysicsBody* PhysicsRegistry::owner_of(const SceneObject& object) const {
    for (const SceneObject* o = &object; o; o = o->parent()) {
        RigidBody* body = o->get_component<RigidBody>();
        if (body && body->state_)
            return body->state_;
    }
    return nullptr;
}

void PhysicsRegistry::add_collider(Collider& component) {
    if (component.state_)
        return;
    joined_or_left_ = true;
    std::string error;
    auto shape = build_shape(component.shape(), lossy_scale(component.object()), error);
    // Without a shape no entry is made and state_ stays null, so a later call for the same
    // component tries again.
    if (!shape) {
        log_left_out(component, error);
        return;
    }
    auto entry = std::make_unique<PhysicsCollider>();
    // Colliders and bodies draw from one counter, so an id is never shared between the two.
    entry->id = next_id_++;
    entry->component = &component;
    entry->object = &component.object();
    entry->shape = std::move(shape);
    // The entry lives on the heap, so this reference stays good when its owner moves into the map.
    PhysicsCollider& collider = *entry;
    colliders_.emplace(collider.id, std::move(entry));
    component.state_ = &collider;
    place(collider, true);
}

void PhysicsRegistry::remove_collider(Collider& component) {
    PhysicsCollider* collider = component.state_;
    if (!collider)
        return;
    joined_or_left_ = true;
    // The collider must leave its world and body before its entry, which owns the shape they use,
    // is erased.
    unplace(*collider);
    component.state_ = nullptr;
    colliders_.erase(collider->id);
}

// Expects a collider that is in no world or body. Pass false for `rebuild_body` when placing
// several parts at once; the caller must then call rebuild() itself.
void PhysicsRegistry::place(PhysicsCollider& collider, bool rebuild_body) {
    SceneObject& object = *collider.object;
    collider.placement = Placement::of(object);
    collider.world = &world_for(object.scene());
    collider.fresh = true;
    // Tested before the search for a body, so a trigger below a RigidBody still gets an object of
    // its own and never joins the compound.
    if (collider.component->isTrigger) {
        make_own_object(collider, ObjectKind::kTrigger);
        return;
    }
    PhysicsBody* body = owner_of(object);
    if (!body) {
        make_own_object(collider, ObjectKind::kScenery);
        return;
    }
    if (collider.shape->concave()) {
        // The collider stays registered with neither an object of its own nor a body, so a later
        // change of parent can still place it.
        log_left_out(*collider.component,
                     "a triangle mesh cannot move with the RigidBody above it; use it for scenery");
        return;
    }
    collider.body = body;
    // Keeps the parts sorted by id, whatever order they are placed in: a part with id 5 goes
    // between 3 and 7.
    auto at = std::lower_bound(body->colliders.begin(), body->colliders.end(), collider.id,
                               [](const PhysicsCollider* c, uint64_t id) { return c->id < id; });
    body->colliders.insert(at, &collider);
    if (rebuild_body)
        rebuild(*body);
}

void PhysicsRegistry::unplace(PhysicsCollider& collider) {
    if (collider.own) {
        collider.world->remove_object(*collider.own);
        collider.own.reset();
    }
    // The link is cleared and the part taken off the list before the rebuild, so the new compound
    // no longer points at its shape.
    if (PhysicsBody* body = std::exchange(collider.body, nullptr)) {
        std::erase(body->colliders, &collider);
        rebuild(*body);
    }
    if (collider.world)
        collider.world->tracker().forget(collider.id);
    collider.world = nullptr;
}

void PhysicsRegistry::make_own_object(PhysicsCollider& collider, ObjectKind kind) {
    collider.own = std::make_unique<btCollisionObject>();
    btCollisionObject& own = *collider.own;
    own.setCollisionShape(collider.shape->shape.get());
    set_user(own, kind, &collider);
    // The centre is kept beside the pose made from it, so the two must be updated together.
    collider.center = collider.component->center;
    collider.pose = offset_pose(*collider.object, collider.center);
    own.setWorldTransform(to_bt(collider.pose));
    // Asleep, Bullet leaves its bounds alone each step: the physics updates them when it moves
    // the object. Bodies never sleep, so they still meet it.
    own.forceActivationState(ISLAND_SLEEPING);
    if (kind == ObjectKind::kTrigger) {
        // Bullet still finds overlaps with such an object but pushes nothing apart.
        own.setCollisionFlags(own.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        collider.world->add_trigger(own);
    } else {
        own.setCollisionFlags(own.getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
        collider.world->add_scenery(own);
    }
}

void PhysicsRegistry::add_body(RigidBody& component) {
    if (component.state_)
        return;
    joined_or_left_ = true;
    auto entry = std::make_unique<PhysicsBody>();
    entry->id = next_id_++;
    entry->component = &component;
    entry->placement = Placement::of(component.object());
    entry->world = &world_for(component.object().scene());
    entry->written = world_pose(component.object());
    PhysicsBody& body = *entry;
    bodies_.emplace(body.id, std::move(entry));
    // Must be set before the search below, because owner_of() sees only bodies that have an entry.
    component.state_ = &body;
    // The solid colliders at or below the body that had no nearer body now move with it.
    std::vector<PhysicsCollider*> parts;
    for (auto& [id, collider] : colliders_) {
        if (!collider->component->isTrigger && collider->body != &body &&
            owner_of(*collider->object) == &body)
            parts.push_back(collider.get());
    }
    for (PhysicsCollider* part : parts) {
        unplace(*part);
        // With false, four parts joining cost this body one rebuild, after the loop, in place of
        // four.
        place(*part, false);
    }
    rebuild(body);
}

void PhysicsRegistry::remove_body(RigidBody& component) {
    PhysicsBody* body = component.state_;
    if (!body)
        return;
    joined_or_left_ = true;
    detach(*body);
    if (body->in_world)
        body->world->remove_body(*body->body);
    // The list is taken out first, as erasing the entry would destroy it.
    std::vector<PhysicsCollider*> parts = std::move(body->colliders);
    // From here owner_of() skips this component, so the parts find the next body up or become
    // scenery.
    component.state_ = nullptr;
    bodies_.erase(body->id);
    // The parts stay in the world as scenery, or as parts of a body further up.
    for (PhysicsCollider* part : parts) {
        // The old body is already freed; clearing the pointer keeps unplace() from rebuilding it.
        part->body = nullptr;
        unplace(*part);
        place(*part, true);
    }
}

void PhysicsRegistry::refresh_body(RigidBody& component) {
    PhysicsBody* body = component.state_;
    if (!body || !body->in_world)
        return;
    // Read before apply_mass(), which overwrites the flag with the component's new setting.
    bool was_kinematic = body->body->isKinematicObject();
    body->world->remove_body(*body->body);
    apply_mass(*body);
    if (was_kinematic != component.isKinematic) {
        // Switched either way, the body starts from rest where its object is now.
        body->written = world_pose(component.object());
        body->body->setWorldTransform(to_bt(body->written));
        // Bullet works out a kinematic body's velocity from this older transform, so leaving it
        // behind would read as a sudden jump.
        body->body->setInterpolationWorldTransform(to_bt(body->written));
        body->body->setLinearVelocity(btVector3(0, 0, 0));
        body->body->setAngularVelocity(btVector3(0, 0, 0));
    }
    body->world->add_body(*body->body);
}

// Call this after any change to the list of parts. A body already in the world keeps its speed and
// spin, unless it is kinematic; one that was outside starts at rest.
void PhysicsRegistry::rebuild(PhysicsBody& body) {
    btVector3 linear(0, 0, 0);
    btVector3 angular(0, 0, 0);
    if (body.in_world) {
        linear = body.body->getLinearVelocity();
        angular = body.body->getAngularVelocity();
        body.world->remove_body(*body.body);
        body.in_world = false;
    }
    if (body.colliders.empty()) {
        detach(body);
        // The Bullet body is kept for later parts, but must drop its shape before the compound is
        // freed.
        if (body.body)
            body.body->setCollisionShape(nullptr);
        body.compound.reset();
        return;
    }
    Pose pose = world_pose(body.component->object());
    auto compound = std::make_unique<btCompoundShape>();
    for (PhysicsCollider* part : body.colliders) {
        // Compound children are placed relative to the body, so each part's world pose is turned
        // into the body's space.
        Pose at = relative_pose(pose, offset_pose(*part->object, part->component->center));
        compound->addChildShape(to_bt(at), part->shape->shape.get());
    }
    if (!body.body) {
        // The mass of 1 only holds until apply_mass() below. There is no motion state, so poses go
        // through the world transform directly.
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, compound.get());
        body.body = std::make_unique<btRigidBody>(info);
        set_user(*body.body, ObjectKind::kBody, &body);
        // Bodies never sleep: a parked car must answer the throttle at once.
        body.body->setActivationState(DISABLE_DEACTIVATION);
    } else {
        body.body->setCollisionShape(compound.get());
    }
    // Frees the old compound, which the body stopped using just above. It must also come before
    // apply_mass(), which reads the inertia from the new one.
    body.compound = std::move(compound);
    body.written = pose;
    body.body->setWorldTransform(to_bt(pose));
    body.body->setInterpolationWorldTransform(to_bt(pose));
    apply_mass(body);
    if (!body.component->isKinematic) {
        body.body->setLinearVelocity(linear);
        body.body->setAngularVelocity(angular);
    }
    body.world->add_body(*body.body);
    body.in_world = true;
    // Does nothing if the attachments are still attached: they stay on through a rebuild, as the
    // Bullet body remains the same object.
    attach(body);
}

void PhysicsRegistry::apply_mass(PhysicsBody& entry) {
    const RigidBody& component = *entry.component;
    btRigidBody& body = *entry.body;
    body.setDamping(share_per_second(component.drag), share_per_second(component.angularDrag));
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (component.isKinematic) {
        // Mass 0 as well as the flag: the body then reports no velocity of its own.
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        body.setCollisionFlags(flags);
        // A mass of 0 becomes 0.001, while one that is not finite becomes 1. Zero must not get
        // through, as Bullet takes it to mean a body that cannot be moved.
        btScalar mass = std::isfinite(component.mass) ? std::max(component.mass, kMinMass) : 1.0f;
        btVector3 inertia(0, 0, 0);
        entry.compound->calculateLocalInertia(mass, inertia);
        body.setMassProps(mass, inertia);
    }
    // Turns the local inertia into world space using the body's rotation, so the transform has to
    // be set before this method runs.
    body.updateInertiaTensor();
    bool gravity = component.useGravity && !component.isKinematic;
    int body_flags = body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    // The flag stops the Bullet world from putting its own gravity on the body when it is added.
    body.setFlags(gravity ? body_flags : body_flags | BT_DISABLE_WORLD_GRAVITY);
    // Bullet stores gravity as a force, the acceleration times the mass, so this has to follow
    // setMassProps().
    body.setGravity(gravity ? btVector3(0, -SceneWorld::kGravity, 0) : btVector3(0, 0, 0));
}

void PhysicsRegistry::attach(PhysicsBody& body) {
    if (body.attached || !body.in_world)
        return;
    body.attached = true;
    for (BodyAttachment* attachment : body.component->attachments())
        attachment->attach(*body.world, *body.body);
}

void PhysicsRegistry::detach(PhysicsBody& body) {
    if (!body.attached)
        return;
    body.attached = false;
    for (BodyAttachment* attachment : body.component->attachments())
        attachment->detach();
}

void PhysicsRegistry::check_placements() {
    // Nothing joined or left, and no object changed parent or scene: all hang where they did.
    if (!joined_or_left_ && SceneObject::hierarchy_changes() == checked_hierarchy_)
        return;
    joined_or_left_ = false;
    checked_hierarchy_ = SceneObject::hierarchy_changes();
    // Gathered first, because removing and adding a body changes bodies_, which must not happen
    // while looping over it.
    std::vector<RigidBody*> moved_bodies;
    for (auto& [id, body] : bodies_) {
        if (!body->placement.matches(body->component->object()))
            moved_bodies.push_back(body->component);
    }
    for (RigidBody* body : moved_bodies) {
        // This pair sets joined_or_left_ again, so the next call makes one more full pass before
        // the quick return works.
        remove_body(*body);
        add_body(*body);
    }
    // Colliders come after the bodies: those placed again with a body have a fresh placement by
    // now and are not moved twice.
    std::vector<PhysicsCollider*> moved;
    for (auto& [id, collider] : colliders_) {
        if (!collider->placement.matches(*collider->object))
            moved.push_back(collider.get());
    }
    for (PhysicsCollider* collider : moved) {
        unplace(*collider);
        place(*collider, true);
    }
    drop_empty_worlds();
}

void PhysicsRegistry::drop_empty_worlds() {
    // Runs last, when every entry points at its new world, so a world that has just gained its
    // first collider or body is kept.
    std::erase_if(worlds_, [this](const std::unique_ptr<SceneWorld>& world) {
        for (const auto& [id, collider] : colliders_) {
            if (collider->world == world.get())
                return false;
        }
        for (const auto& [id, body] : bodies_) {
            if (body->world == world.get())
                return false;
        }
        return true;
    });
}

}  // namespace lakerace
