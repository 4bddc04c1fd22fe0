// Where a collider or body hangs in the scene tree when it joined the physics: its scene and its
// chain of ancestors. A change (a new parent, a move to the kept objects) makes it join again.
#pragma once

#include <vector>

namespace lakerace {

class Scene;
class SceneObject;

struct Placement {
    const Scene* scene = nullptr;
    std::vector<const SceneObject*> chain;  // the object, its parent, ... its root

    static Placement of(const SceneObject& object);
    bool matches(const SceneObject& object) const;
};

}  // namespace lakerace
