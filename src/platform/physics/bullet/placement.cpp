/*
 * Records the scene and the chain of ancestors an object hangs from, so that later calls can tell
 * whether it still hangs there and whether a local transform along that chain has changed.
 */
#include "platform/physics/bullet/placement.h"

#include "platform/core/scene_object.h"

namespace lakerace {

namespace {

bool same(const Transform& a, const Transform& b) {
    return a.position == b.position && a.rotation == b.rotation && a.scale == b.scale;
}

}  // namespace

Placement Placement::of(const SceneObject& object) {
    Placement placement;
    placement.scene = &object.scene();
    for (const SceneObject* o = &object; o; o = o->parent())
        placement.chain.push_back(o);
    placement.note_transforms();
    return placement;
}

bool Placement::matches(const SceneObject& object) const {
    if (&object.scene() != scene)
        return false;
    size_t i = 0;
    for (const SceneObject* o = &object; o; o = o->parent(), ++i) {
        // The size is checked before indexing: a chain that grew stops here, and one that shrank
        // fails the size test after the loop.
        if (i == chain.size() || chain[i] != o)
            return false;
    }
    return i == chain.size();
}

bool Placement::moved() const {
    for (size_t i = 0; i < chain.size(); ++i) {
        if (!same(chain[i]->local(), noted[i]))
            return true;
    }
    return false;
}

void Placement::note_transforms() {
    noted.resize(chain.size());
    for (size_t i = 0; i < chain.size(); ++i)
        noted[i] = chain[i]->local();
}

}  // namespace lakerace
