// A sphere-shaped collider.
#pragma once

#include "platform/physics/collider.h"

namespace lakerace {

class SphereCollider final : public Collider {
  public:
    float radius = 0.5f;

    // Built from radius at each call, so a changed radius shows in the next shape.
    ColliderShape shape() const override { return SphereShape{radius}; }
};

}  // namespace lakerace
