// The physics of the loaded scenes, on Bullet: one world for each scene that has colliders in
// it (the active scene and the kept objects), stepped at a fixed 60 Hz by all the game time each
// frame brings (Time caps that after a stall), so it stands still while the game is paused. After
// every step it moves the scene objects of simulated bodies, then hands each new trigger entry to
// the components on the trigger's object.
//
// The app installs it once: `BulletPhysics::install(engine);`.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/core/engine.h"

namespace lakerace {

class Collider;
class RigidBody;

class BulletPhysics final : public PhysicsSystem {
  public:
    static constexpr double kStep = 1.0 / 60.0;

    // Creates the physics, hands it to `engine` (replacing any earlier one) and lets the
    // colliders find it; colliders and bodies already running join it at once.
    static BulletPhysics& install(Engine& engine);
    // The physics installed in `engine`, or nullptr.
    static BulletPhysics* of(Engine& engine);

    ~BulletPhysics() override;
    BulletPhysics(const BulletPhysics&) = delete;
    BulletPhysics& operator=(const BulletPhysics&) = delete;

    void advance(double game_delta) override;

    // Fixed steps run since install.
    long step_count() const;
    // Worlds alive now: one per scene with physics in it.
    size_t world_count() const;

    // Called by the components as they start and stop running.
    void add_collider(Collider& collider);
    void remove_collider(Collider& collider);
    void add_body(RigidBody& body);
    void remove_body(RigidBody& body);
    // The body's mass, drag, gravity or kinematic switch changed.
    void refresh_body(RigidBody& body);

  private:
    explicit BulletPhysics(Engine& engine);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace lakerace
