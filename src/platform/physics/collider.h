// The base of every collider: a volume on its object that either takes part in collisions or,
// as a trigger, reports the colliders that enter it to the components on its object. A solid
// collider belongs to the nearest RigidBody on its object or above it and moves with it; with
// none it is static scenery.
#pragma once

#include <array>

#include "platform/core/component.h"
#include "platform/physics/collider_shape.h"
#include "platform/physics/surface.h"

namespace lakerace {

struct PhysicsCollider;

class Collider : public Component {
  public:
    bool isTrigger = false;
    // The volume's centre in the object's own units.
    std::array<float, 3> center{0.0f, 0.0f, 0.0f};
    // What a car's wheels roll on when this collider is the ground under them.
    Surface surface = Surface::kRoad;
    // RGBA 0 to 1: how a view of the colliders draws this one; an alpha of 0 (the default)
    // picks a colour by its shape and name.
    std::array<float, 4> color{0.0f, 0.0f, 0.0f, 0.0f};

    // The volume in the object's units; read when the collider joins the world, so later size
    // changes take effect when it is activated again.
    virtual ColliderShape shape() const = 0;
    // In a physics world now (running, with a physics installed, and a valid shape).
    bool in_world() const;

  protected:
    void on_activate() override;
    void on_deactivate() override;

  private:
    friend class PhysicsRegistry;
    PhysicsCollider* state_ = nullptr;  // owned by the physics while registered
};

}  // namespace lakerace
