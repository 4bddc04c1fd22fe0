/*
 * Works like `Sample`: no state, a target fixed by the method, and the result of the request
 * ignored.
 */
#include "menu/scene.h"

#include "platform/core/engine.h"
#include "state/names.h"

namespace lakerace::menu {

void Scene::ForestRoad() {
    (void)engine().scenes().request_switch(scene_name::kFreemode);
}

void Scene::LakeScene() {
    (void)engine().scenes().request_switch(scene_name::kRace);
}

void Scene::MainScene() {
    (void)engine().scenes().request_switch(scene_name::kSample);
}

}  // namespace lakerace::menu
