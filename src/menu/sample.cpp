/*
 * Stateless button actions that each request a fixed scene and discard the answer. `restart` names
 * its target outright, so it does not reload whichever scene is open.
 */
#include "menu/sample.h"

#include "platform/core/engine.h"
#include "state/names.h"

namespace lakerace {

void Sample::restart() {
    (void)engine().scenes().request_switch(scene_name::kFreemode);
}

void Sample::restarterrain() {
    (void)engine().scenes().request_switch(scene_name::kRace);
}

void Sample::ForestRoad() {
    (void)engine().scenes().request_switch(scene_name::kMenu);
}

void Sample::LakeScene() {
    (void)engine().scenes().request_switch(scene_name::kRace);
}

}  // namespace lakerace
