// A static triangle mesh for ground, road and walls, given inline by content:
//
//     "MeshCollider": { "vertices": [0,0,0, 10,0,0, 0,0,10], "triangles": [0, 2, 1] }
//
// `vertices` holds x, y, z per vertex in object units; `triangles` three vertex indices per
// triangle. It is scenery only: under a RigidBody it is left out with an error, since a moving
// triangle mesh cannot collide reliably.
#pragma once

#include <vector>

#include "platform/physics/collider.h"

namespace lakerace {

class MeshCollider final : public Collider {
  public:
    std::vector<float> vertices;
    std::vector<int> triangles;

    ColliderShape shape() const override { return MeshShape{&vertices, &triangles}; }
};

}  // namespace lakerace
