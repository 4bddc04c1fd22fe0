/*
 * Both buttons request the same menu scene. They differ only in the class-wide `garageCarSelect`,
 * which `Loading::on_start` reads to choose its opening panel.
 */
#include "menu/back_buttons.h"

#include "platform/core/engine.h"
#include "state/names.h"

namespace lakerace {

void BackButtons::on_start() {
    garageCarSelect = 0;
}

void BackButtons::carSelect() {
    garageCarSelect = 1;
    (void)engine().scenes().request_switch(scene_name::kMenu);
}

void BackButtons::BacktoLoading() {
    (void)engine().scenes().request_switch(scene_name::kMenu);
}

}  // namespace lakerace
