/*
 * Records where an object hangs in the scene tree and later tells whether its scene, its chain of
 * ancestors or its world version has changed.
 */
#include "platform/physics/bullet/placement.h"

#include "platform/core/scene_object.h"

namespace lakerace {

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
        if (i == chain.size() || chain[i] != o)
            return false;
    }
    // Catches lost ancestors: with three noted and only two walked, i ends at 2 and the placement
    // no longer matches.
    return i == chain.size();
}

bool Placement::moved() const {
    return chain.front()->world_version() != noted;
}

void Placement::note_transforms() {
    noted = chain.front()->world_version();
}

}  // namespace lakerace
