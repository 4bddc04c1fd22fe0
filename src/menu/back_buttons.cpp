/*
 * Both ways back ask for the same scene, so the session flag is all that tells the menu which
 * button was pressed.
 */
#include "menu/back_buttons.h"

#include "platform/core/engine.h"
#include "state/game_session.h"
#include "state/names.h"

namespace lakerace {

void BackButtons::on_start() {
    GameSession::of(*this).menu_opens_on_modes = 0;
}

void BackButtons::carSelect() {
    GameSession::of(*this).menu_opens_on_modes = 1;
    (void)engine().scenes().request_switch(scene_name::kMenu);
}

void BackButtons::BacktoLoading() {
    (void)engine().scenes().request_switch(scene_name::kMenu);
}

}  // namespace lakerace
