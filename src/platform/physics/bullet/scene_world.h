// The Bullet world of one loaded scene: collision set-up, one fixed step at a time, and the
// trigger overlaps after a step. Platform-internal.
#pragma once

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/bullet/ground_rays.h"
#include "platform/physics/trigger_tracker.h"

namespace lakerace {

class Scene;

// Collision filter groups: scenery never meets scenery, and triggers see bodies only.
enum CollisionGroup : int { kSceneryGroup = 1, kBodyGroup = 2, kTriggerGroup = 4 };

class SceneWorld {
  public:
    static constexpr double kGravity = 9.81;

    explicit SceneWorld(const Scene& scene);
    ~SceneWorld();
    SceneWorld(const SceneWorld&) = delete;
    SceneWorld& operator=(const SceneWorld&) = delete;

    const Scene* scene() const { return scene_; }
    btDiscreteDynamicsWorld& dynamics() { return *world_; }
    TriggerTracker& tracker() { return tracker_; }

    void add_scenery(btCollisionObject& object);
    void add_trigger(btCollisionObject& object);
    void add_body(btRigidBody& body);
    void remove_object(btCollisionObject& object);
    void remove_body(btRigidBody& body);
    // Scenery or a trigger the physics has put somewhere else.
    void moved(btCollisionObject& object);

    // The nearest scenery a ray from `from` to `to` meets: what a car's wheels ride on. Other
    // bodies and triggers are no candidates.
    std::optional<GroundHit> cast_ground_ray(const btVector3& from, const btVector3& to) {
        return ground_.cast(from, to);
    }

    void step(double dt);
    // Every (trigger, collider) pair whose volumes overlap after the last step.
    std::vector<TriggerPair> touching() const;
    // Gives each body the scrape the last step left it (PhysicsBody::scrape), keeping its
    // fastest; a body with none keeps what it held, so clear those first.
    void note_scrapes() const;

  private:
    class Dispatcher;

    const Scene* scene_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<Dispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    TriggerTracker tracker_;
    GroundRays ground_;
};

}  // namespace lakerace
