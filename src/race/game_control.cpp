/*
 * Reads mode and level from the preferences once, at start, and sets the circuits' visibility from
 * them.
 */
#include "race/game_control.h"

#include "platform/core/engine.h"
#include "platform/prefs/prefs_store.h"
#include "state/names.h"

namespace lakerace {

void gameControl::on_start() {
    const PrefsStore& prefs = engine().services().get<PrefsStore>();
    checkMode = prefs.get_int(prefs_key::kMode);
    levelselect = prefs.get_int(prefs_key::kLevel);
    for (size_t i = 0; i < LapsCarPath.size(); ++i) {
        // The first element that fails ends the start, so the later circuits keep their state.
        if (!config_.set_element_active(LapsCarPath, i, "LapsCarPath", false))
            return;
    }
    if (checkMode == game_mode::kChampionship && levelselect == 1)
        config_.set_element_active(LapsCarPath, 0, "LapsCarPath", true);
}

}  // namespace lakerace
