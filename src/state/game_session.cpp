/*
 * Finds the session the services keep and guards its indexed state. A level without a counter
 * gives a null pointer, a car outside the garage gives the first, and a refresh request for a new
 * car lengthens the list. Mode and level are cached against the scene load count, so prefs changed
 * during a scene are seen only after the next load.
 */
#include "state/game_session.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/services.h"
#include "platform/prefs/prefs_store.h"
#include "state/names.h"

namespace lakerace {

GameSession& GameSession::of(Services& services) {
    return services.kept<GameSession>();
}

GameSession& GameSession::of(const Component& component) {
    return of(component.services());
}

const GameSession::Race& GameSession::race(const Component& asking) {
    Engine& engine = asking.engine();
    if (race_read_at_ != engine.scenes().loads()) {
        const PrefsStore& prefs = engine.services().get<PrefsStore>();
        race_ = {.mode = prefs.get_int(prefs_key::kMode),
                 .level = prefs.get_int(prefs_key::kLevel)};
        race_read_at_ = engine.scenes().loads();
    }
    return race_;
}

int* GameSession::checkpoints_of(int level) {
    const auto index = static_cast<size_t>(level - 1);
    return level >= 1 && index < level_checkpoints.size() ? &level_checkpoints[index] : nullptr;
}

void GameSession::count_levels(int levels) {
    // Counts already there are kept, but growing can move them, so a pointer from checkpoints_of
    // must not be held across this call.
    level_checkpoints.resize(static_cast<size_t>(std::max(levels, kNamedLevels)));
}

size_t GameSession::garage_car(size_t cars) const {
    const auto car = static_cast<size_t>(chosen_car);
    return chosen_car >= 0 && car < cars ? car : 0;
}

bool& GameSession::lock_refresh(size_t car) {
    if (car >= lock_refreshes_.size())
        lock_refreshes_.resize(car + 1, false);
    return lock_refreshes_[car];
}

void GameSession::clear_lock_refreshes() {
    std::fill(lock_refreshes_.begin(), lock_refreshes_.end(), false);
}

}  // namespace lakerace
