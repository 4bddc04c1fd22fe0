/*
 * Compares the marked objects remembered from the last call with those active now. Each call first
 * settles the old entries, reporting and erasing those whose ring has gone, and then scans the
 * scenes to refresh the rest.
 */
#include "platform/render/ring_watch.h"

#include "platform/core/scene_manager.h"
#include "platform/core/scene_object.h"
#include "platform/render/burst_on_remove.h"

namespace lakerace {

namespace {

SceneObject& root_of(SceneObject& object) {
    SceneObject* top = &object;
    while (top->parent())
        top = top->parent();
    return *top;
}

}  // namespace

std::vector<glm::vec3> RingWatch::collected(const SceneManager& scenes) {
    std::vector<glm::vec3> bursts;
    for (auto it = rings_.begin(); it != rings_.end();) {
        SceneObject* ring = it->second.ring.get();
        if (ring && ring->active_in_hierarchy()) {
            ++it;
            continue;
        }
        // Collecting removes the ring (or switches it off); unloading removes its root too.
        if (it->second.root)
            bursts.push_back(it->second.position);
        // Erased whether reported or not, so one disappearance gives at most one burst.
        it = rings_.erase(it);
    }
    scenes.for_each_object([&](SceneObject& object) {
        if (!object.active_in_hierarchy())
            return;
        // Overwritten on every call, so the position kept is where the ring last stood while
        // active.
        if (object.get_component<BurstOnRemove>())
            rings_[&object] = {Handle<SceneObject>(object), Handle<SceneObject>(root_of(object)),
                               object.world_position()};
    });
    return bursts;
}

}  // namespace lakerace
