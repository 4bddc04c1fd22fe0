/*
 * Copies the race's mode and level from the session when it starts, then uses them to choose the
 * circuit to show.
 */
#include "race/game_control.h"

#include "platform/core/engine.h"
#include "state/game_session.h"
#include "state/names.h"

namespace lakerace {

void gameControl::on_start() {
    const GameSession::Race& race = GameSession::of(*this).race(*this);
    checkMode = race.mode;
    levelselect = race.level;
    for (size_t i = 0; i < LapsCarPath.size(); ++i) {
        // An entry that fails ends the start here, before the first circuit can be shown.
        if (!config_.set_element_active(LapsCarPath, i, false))
            return;
    }
    if (checkMode == game_mode::kChampionship && levelselect == 1)
        config_.set_element_active(LapsCarPath, 0, true);
}

}  // namespace lakerace
