// Where a collider or body hangs in the scene tree when it joined the physics: its scene and its
// chain of ancestors. A change (a new parent, a move to the kept objects) makes it join again.
// It also notes the object's world version, so a step tells a still object from one that may
// have moved without working out world poses.
#pragma once

#include <cstdint>
#include <vector>

namespace lakerace {

class Scene;
class SceneObject;

struct Placement {
    const Scene* scene = nullptr;
    std::vector<const SceneObject*> chain;  // the object, its parent, ... its root
    uint64_t noted = 0;                     // the object's world version when last noted

    static Placement of(const SceneObject& object);
    bool matches(const SceneObject& object) const;
    // The object or one above it may have moved since the transforms were noted. Only while it
    // matches.
    bool moved() const;
    void note_transforms();
};

}  // namespace lakerace
