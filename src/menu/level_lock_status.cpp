#include "menu/level_lock_status.h"

#include <array>
#include <cstddef>

#include <fmt/format.h>

#include "platform/core/engine.h"
#include "platform/prefs/prefs_store.h"
#include "state/names.h"

namespace lakerace {

void LevelLockStatus::on_start() {
    const std::array<int*, 5> read = {&a1, &a2, &a3, &a4, &a5};
    const PrefsStore& prefs = engine().services().get<PrefsStore>();
    for (size_t i = 0; i < read.size(); ++i)
        *read[i] = prefs.get_int(prefs_key::kLevelComplete[i]);

    // Each flag stands alone: a later level unlocks on its own flag even if an earlier one is 0.
    for (size_t i = 0; i < read.size(); ++i) {
        if (*read[i] == 0)
            continue;
        if (!config_check_.set_element_active(Locks, i, "Locks", false))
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
