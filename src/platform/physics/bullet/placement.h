// Where a collider or body hangs in the scene tree when it joined the physics: its scene and its
// chain of ancestors. A change (a new parent, a move to the kept objects) makes it join again.
// It also notes the chain's local transforms, so a step tells a moved object from a still one
// by comparing them instead of working out world poses.
#pragma once

#include <vector>

#include "platform/core/transform.h"

namespace lakerace {

class Scene;
class SceneObject;

struct Placement {
    const Scene* scene = nullptr;
    std::vector<const SceneObject*> chain;  // the object, its parent, ... its root
    std::vector<Transform> noted;           // their local transforms when last noted

    static Placement of(const SceneObject& object);
    bool matches(const SceneObject& object) const;
    // Some local transform along the chain differs from the noted one. Only while it matches.
    bool moved() const;
    void note_transforms();
};

}  // namespace lakerace
