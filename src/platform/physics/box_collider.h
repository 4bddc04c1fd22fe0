// A box-shaped collider.
#pragma once

#include "platform/physics/collider.h"

namespace lakerace {

class BoxCollider final : public Collider {
  public:
    std::array<float, 3> size{1.0f, 1.0f, 1.0f};  // full edge lengths in object units

    ColliderShape shape() const override { return BoxShape{{size[0], size[1], size[2]}}; }
};

}  // namespace lakerace
