/*
 * Checks the panels on each update and sets the listed objects to the opposite state; a single
 * panel active in the hierarchy hides them all.
 */
#include "platform/ui/hidden_under_panels.h"

#include <algorithm>

#include "platform/core/scene_object.h"

namespace lakerace {

void HiddenUnderPanels::on_update() {
    const bool covered =
        std::any_of(panels.begin(), panels.end(), [](const Handle<SceneObject>& panel) {
            return panel.get() && panel->active_in_hierarchy();
        });
    for (const Handle<SceneObject>& object : hidden) {
        // Equal flags mean the object is in the wrong state, so set_active runs only on a change.
        if (object.get() && object->active_self() == covered)
            object->set_active(!covered);
    }
}

}  // namespace lakerace
