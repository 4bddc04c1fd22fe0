// The colliders and rigid bodies that run now, each placed in the Bullet world of its scene:
// a solid collider as a part of the nearest body above it or as scenery, a trigger as its own
// object. Keeps every body's compound shape and mass in line with its parts. Platform-internal.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/physics/bullet/physics_entries.h"
#include "platform/physics/bullet/scene_world.h"

namespace lakerace {

class Collider;
class RigidBody;
class Scene;

class PhysicsRegistry {
  public:
    PhysicsRegistry() = default;
    ~PhysicsRegistry();
    PhysicsRegistry(const PhysicsRegistry&) = delete;
    PhysicsRegistry& operator=(const PhysicsRegistry&) = delete;

    void add_collider(Collider& collider);
    void remove_collider(Collider& collider);
    void add_body(RigidBody& body);
    void remove_body(RigidBody& body);
    void refresh_body(RigidBody& body);
    // Joins again whatever has moved in the scene tree since it joined (another parent, the
    // kept objects) and drops the worlds left empty.
    void check_placements();

    // In the order they joined.
    const std::map<uint64_t, std::unique_ptr<PhysicsCollider>>& colliders() const {
        return colliders_;
    }
    const std::map<uint64_t, std::unique_ptr<PhysicsBody>>& bodies() const { return bodies_; }
    PhysicsCollider* collider(uint64_t id) const;
    PhysicsBody* body(uint64_t id) const;
    SceneWorld* world_of(const Scene* scene) const;
    size_t world_count() const { return worlds_.size(); }

  private:
    SceneWorld& world_for(const Scene& scene);
    PhysicsBody* owner_of(const SceneObject& object) const;
    void place(PhysicsCollider& collider, bool rebuild_body);
    void unplace(PhysicsCollider& collider);
    void make_own_object(PhysicsCollider& collider, ObjectKind kind);
    void rebuild(PhysicsBody& body);
    void apply_mass(PhysicsBody& body);
    void attach(PhysicsBody& body);
    void detach(PhysicsBody& body);
    void drop_empty_worlds();

    std::map<uint64_t, std::unique_ptr<PhysicsCollider>> colliders_;
    std::map<uint64_t, std::unique_ptr<PhysicsBody>> bodies_;
    std::vector<std::unique_ptr<SceneWorld>> worlds_;
    // What check_placements last saw: SceneObject::hierarchy_changes(), and whether a collider
    // or body joined or left since.
    uint64_t checked_hierarchy_ = 0;
    bool joined_or_left_ = true;
    uint64_t next_id_ = 1;
};

}  // namespace lakerace
