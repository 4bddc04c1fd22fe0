// A capsule-shaped collider: a cylinder with round caps along one of the object's axes.
#pragma once

#include "platform/physics/collider.h"

namespace lakerace {

class CapsuleCollider final : public Collider {
  public:
    float radius = 0.5f;
    float height = 2.0f;  // end to end, caps included
    int direction = 1;    // the long axis: 0 X, 1 Y, 2 Z

    ColliderShape shape() const override { return CapsuleShape{radius, height, direction}; }
};

}  // namespace lakerace
