#include "menu/level_lock_status.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include <fmt/format.h>

#include "platform/core/engine.h"
#include "platform/prefs/prefs_store.h"
#include "state/names.h"

namespace lakerace {

void LevelLockStatus::on_start() {
    const PrefsStore& prefs = engine().services().get<PrefsStore>();
    // Entry i of the lists is the level after level i + 1, which unlocks once that one is won.
    auto flag = [&](size_t i) {
        return prefs.get_int(prefs_key::level_complete(static_cast<int>(i) + 1));
    };
    const std::array<int*, 5> kept = {&a1, &a2, &a3, &a4, &a5};
    for (size_t i = 0; i < kept.size(); ++i)
        *kept[i] = flag(i);

    // Each flag stands alone: a later level unlocks on its own flag even if an earlier one is 0.
    const size_t locked_levels = std::max(Levels.size(), Locks.size());
    for (size_t i = 0; i < locked_levels; ++i) {
        if (flag(i) == 0)
            continue;
        if (!config_check_.set_element_active(Locks, i, false))
            return;
        UiButton* button = level_button(i);
        if (!button)
            return;
        button->set_enabled(true);
    }
}

UiButton* LevelLockStatus::level_button(size_t index) {
    if (index >= Levels.size()) {
        config_check_.report("Levels",
                             fmt::format("has no element {} (it holds {})", index, Levels.size()));
        return nullptr;
    }
    return config_check_.component(Levels[index], fmt::format("Levels[{}]", index));
}

}  // namespace lakerace
