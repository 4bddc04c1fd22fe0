/*
 * Fills the level panel with the chosen car's best times each time it is activated. Every label
 * present is rewritten, so a line left from another car or a locked level is cleared. Bests
 * recorded while the panel stays open wait for the next activation.
 */
#include <algorithm>

#include "trial/level_bests.h"

#include "platform/core/engine.h"
#include "platform/prefs/prefs_store.h"
#include "race/lap_times.h"
#include "state/game_session.h"
#include "state/names.h"
#include "state/personal_bests.h"

namespace lakerace {

namespace {

// Either time can be missing, so each combination has its own wording, and neither gives an empty
// line.
std::string level_line(const PrefsStore& prefs, int level, int car) {
    std::optional<double> race =
        personal_best::read(prefs, personal_best::race_time_key(level, car));
    std::optional<double> lap = personal_best::read(prefs, personal_best::race_lap_key(level, car));
    if (race && lap)
        return "Best " + format_race_time(*race) + "  lap " + format_race_time(*lap);
    if (race)
        return "Best " + format_race_time(*race);
    if (lap)
        return "Best lap " + format_race_time(*lap);
    return "";
}

}  // namespace

void LevelBests::on_activate() {
    const PrefsStore& prefs = engine().services().get<PrefsStore>();
    // The garage only ever chooses one of its cars.
    const int car = std::max(GameSession::of(*this).chosen_car, 0);
    for (size_t i = 0; i < bestTexts.size(); ++i) {
        TextLabel* text = bestTexts[i].get();
        if (!text)
            continue;
        const int level = static_cast<int>(i) + 1;
        // Level 1 is always open; level N opens once level N-1 is won.
        const bool unlocked =
            level == 1 || prefs.get_int(prefs_key::level_complete(level - 1)) == 1;
        text->text = unlocked ? level_line(prefs, level, car) : "";
    }
}

}  // namespace lakerace
