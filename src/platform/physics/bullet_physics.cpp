/*
 * Runs the Bullet physics of an engine in fixed steps of game time. advance gathers frame time and
 * calls Impl::step for each whole step: the registry first settles placements, then each stepped
 * world takes poses from the scene objects, simulates, writes poses back and gathers trigger
 * entries. Those entries reach components only after the last world, because a reaction may change
 * the registry the loops walk. Calls that add, remove or refresh colliders and bodies go straight
 * to the registry, which holds them between steps.
 */
#include "platform/physics/bullet_physics.h"

#include "platform/core/scene_object.h"
#include "platform/physics/bullet/body_attachment.h"
#include "platform/physics/bullet/bullet_math.h"
#include "platform/physics/bullet/physics_registry.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

namespace lakerace {

namespace {

// The service the components find the physics through; cleared when the physics goes, so a
// component that outlives it finds none.
struct InstalledPhysics {
    BulletPhysics* physics = nullptr;
};

// Frame times add up with rounding errors; a frame of exactly one step must run one step.
constexpr double kStepTolerance = 1e-9;

// A trigger entry found after a step, delivered once the step is over.
struct TriggerEntry {
    Handle<Collider> trigger;
    Handle<SceneObject> trigger_object;
    Handle<SceneObject> entering;
};

}  // namespace

struct BulletPhysics::Impl {
    explicit Impl(Engine& e) : engine(e) {}

    void step();
    std::vector<SceneWorld*> worlds_in_order() const;
    void prepare(SceneWorld& world);
    void publish(SceneWorld& world);
    void collect(SceneWorld& world, std::vector<TriggerEntry>& entries);
    static void deliver(const std::vector<TriggerEntry>& entries);

    Engine& engine;
    std::shared_ptr<InstalledPhysics> link;
    PhysicsRegistry registry;
    // Game time not yet stepped. It lies below one step after advance, and may be negative by up
    // to kStepTolerance.
    double accumulator = 0.0;
    long steps = 0;
};

BulletPhysics& BulletPhysics::install(Engine& engine) {
    std::unique_ptr<BulletPhysics> physics(new BulletPhysics(engine));
    BulletPhysics& installed = *physics;
    installed.impl_->link = std::make_shared<InstalledPhysics>(InstalledPhysics{&installed});
    engine.services().provide<InstalledPhysics>(installed.impl_->link);
    engine.set_physics(std::move(physics));

    // Running components are gathered first and joined after the walk. Bodies go in before
    // colliders, so a solid collider finds the body above it already registered and can become a
    // part of it.
    std::vector<Handle<RigidBody>> bodies;
    std::vector<Handle<Collider>> colliders;
    engine.scenes().for_each_object([&](SceneObject& object) {
        for (const auto& component : object.components()) {
            if (!component->is_running())
                continue;
            if (auto* body = dynamic_cast<RigidBody*>(component.get()))
                bodies.emplace_back(body);
            if (auto* collider = dynamic_cast<Collider*>(component.get()))
                colliders.emplace_back(collider);
        }
    });
    for (auto& body : bodies)
        installed.add_body(*body);
    for (auto& collider : colliders)
        installed.add_collider(*collider);
    return installed;
}

BulletPhysics* BulletPhysics::of(Engine& engine) {
    auto* link = engine.services().find<InstalledPhysics>();
    return link ? link->physics : nullptr;
}

BulletPhysics::BulletPhysics(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}

BulletPhysics::~BulletPhysics() {
    if (impl_->link)
        impl_->link->physics = nullptr;
}

long BulletPhysics::step_count() const {
    return impl_->steps;
}

size_t BulletPhysics::world_count() const {
    return impl_->registry.world_count();
}

void BulletPhysics::add_collider(Collider& collider) {
    impl_->registry.add_collider(collider);
}

void BulletPhysics::remove_collider(Collider& collider) {
    impl_->registry.remove_collider(collider);
}

void BulletPhysics::add_body(RigidBody& body) {
    impl_->registry.add_body(body);
}

void BulletPhysics::remove_body(RigidBody& body) {
    impl_->registry.remove_body(body);
}

void BulletPhysics::refresh_body(RigidBody& body) {
    impl_->registry.refresh_body(body);
}

void BulletPhysics::advance(double game_delta) {
    Impl& impl = *impl_;
    impl.accumulator += game_delta;
    // Time left over waits for the next frame: with 2.5 steps' worth, two steps run and half a
    // step stays. The tolerance lets a sum such as kStep - 1e-12 run its step now instead of a
    // frame late.
    while (impl.accumulator >= kStep - kStepTolerance) {
        impl.step();
        impl.accumulator -= kStep;
    }
}

void BulletPhysics::Impl::step() {
    // This can drop worlds, so it must run before worlds_in_order gathers plain pointers to them.
    registry.check_placements();
    std::vector<TriggerEntry> entries;
    for (SceneWorld* world : worlds_in_order()) {
        // The order matters: publish clears the last scrapes before note_scrapes keeps the fastest
        // new ones, and collect reads the contacts this step left.
        prepare(*world);
        world->step(kStep);
        publish(*world);
        world->note_scrapes();
        collect(*world, entries);
    }
    ++steps;
    deliver(entries);
}

// Only the active scene's world and that of the kept objects are stepped, in that order; a scene
// for which the registry has no world is left out.
std::vector<SceneWorld*> BulletPhysics::Impl::worlds_in_order() const {
    std::vector<SceneWorld*> worlds;
    if (SceneWorld* active = registry.world_of(engine.scenes().active()))
        worlds.push_back(active);
    if (SceneWorld* kept = registry.world_of(&engine.scenes().persistent()))
        worlds.push_back(kept);
    return worlds;
}

void BulletPhysics::Impl::prepare(SceneWorld& world) {
    std::vector<uint64_t> ids;
    for (const auto& [id, body] : registry.bodies()) {
        if (body->world == &world && body->in_world)
            ids.push_back(id);
    }
    for (uint64_t id : ids) {
        // Looked up again: an attachment of an earlier body may have changed the set.
        PhysicsBody* body = registry.body(id);
        if (!body || !body->in_world)
            continue;
        // Kinematic bodies go where their objects are; a dynamic body whose object was moved
        // by code since the last step jumps there, keeping its velocity.
        if (body->component->isKinematic || body->placement.moved()) {
            body->placement.note_transforms();
            Pose now = world_pose(body->component->object());
            // A changed version need not mean a changed pose. A dynamic body is placed again only
            // if its pose differs from the one last written, so a move that ends where it began
            // does not disturb the simulation.
            if (body->component->isKinematic || now != body->written) {
                body->body->setWorldTransform(to_bt(now));
                body->body->setInterpolationWorldTransform(to_bt(now));
                body->written = now;
            }
        }
        std::vector<BodyAttachment*> attachments = body->component->attachments();
        for (BodyAttachment* attachment : attachments)
            attachment->before_step(kStep);
    }
    // Scenery and triggers stand still unless code moves them: only those are placed again.
    for (const auto& [id, collider] : registry.colliders()) {
        if (!collider->own || collider->world != &world ||
            (!collider->placement.moved() && collider->center == collider->component->center))
            continue;
        collider->placement.note_transforms();
        collider->center = collider->component->center;
        Pose now = offset_pose(*collider->object, collider->center);
        if (now != collider->pose) {
            collider->own->setWorldTransform(to_bt(now));
            // Bullet recomputes the object's bounds from its transform here, so the new transform
            // must be set first.
            world.moved(*collider->own);
            collider->pose = now;
        }
    }
}

void BulletPhysics::Impl::publish(SceneWorld& world) {
    for (const auto& [id, body] : registry.bodies()) {
        if (body->world != &world)
            continue;
        // Cleared before the skip below, so kinematic bodies too start without an old scrape.
        body->scrape.reset();
        if (!body->in_world || body->component->isKinematic)
            continue;
        SceneObject& object = body->component->object();
        Pose pose = to_pose(body->body->getWorldTransform());
        object.set_world_position(pose.position);
        object.set_world_rotation(pose.rotation);
        // Read back from the object, since the trip through its parents' transforms can round the
        // pose; with Bullet's own value stored, prepare could take that rounding for a move by
        // code. The version is noted after the writes for the same reason.
        body->written = world_pose(object);
        body->placement.note_transforms();
    }
}

void BulletPhysics::Impl::collect(SceneWorld& world, std::vector<TriggerEntry>& entries) {
    auto fresh = [this](uint64_t id) {
        PhysicsCollider* collider = registry.collider(id);
        return collider && collider->fresh;
    };
    std::vector<TriggerPair> found = world.tracker().update(world.touching(), fresh);
    // The fresh flags are cleared only after the tracker has had the chance to ask for them, and
    // for this world alone, as another world's colliders may still wait for their own collect.
    for (const auto& [id, collider] : registry.colliders()) {
        if (collider->world == &world)
            collider->fresh = false;
    }
    for (const TriggerPair& pair : found) {
        PhysicsCollider* trigger = registry.collider(pair.trigger);
        PhysicsCollider* entering = registry.collider(pair.collider);
        if (trigger && entering)
            entries.push_back({trigger->component, trigger->object, entering->object});
    }
}

void BulletPhysics::Impl::deliver(const std::vector<TriggerEntry>& entries) {
    for (const TriggerEntry& entry : entries) {
        // An earlier entry's reaction may have hidden or destroyed either side.
        SceneObject* trigger = entry.trigger_object.get();
        if (!trigger || !entry.trigger || !entry.trigger->is_running() || !entry.entering)
            continue;
        // Handles are gathered first, because a reaction can add or remove components of the
        // trigger while they are being served; one that is gone by its turn is skipped.
        std::vector<Handle<Component>> targets;
        for (const auto& component : trigger->components())
            targets.emplace_back(component.get());
        for (auto& target : targets) {
            SceneObject* entering = entry.entering.get();
            if (!entering)
                break;
            if (Component* component = target.get())
                component->deliver_trigger_enter(*entering);
        }
    }
}

}  // namespace lakerace
