/*
 * Watches for the end of a championship race and settles its records a single time. on_start fixes
 * the level and car that form the record keys, on_update waits for the banner or panel, and settle
 * writes first and then reads back what the panel lines show. Outside a championship level_ keeps
 * its 0, which makes on_update return at once.
 */
#include <algorithm>

#include "trial/race_bests.h"

#include <fmt/format.h>

#include "platform/core/engine.h"
#include "platform/prefs/prefs_store.h"
#include "race/lap_times.h"
#include "state/game_session.h"
#include "state/names.h"
#include "state/personal_bests.h"

namespace lakerace {

namespace {

bool shown(const Handle<SceneObject>& object) {
    return object && object->active_in_hierarchy();
}

}  // namespace

std::string best_line(std::string_view what, bool is_new, double best) {
    return fmt::format("{} {} {}", is_new ? "New best" : "Best", what, format_race_time(best));
}

void RaceBests::on_start() {
    const PrefsStore& prefs = engine().services().get<PrefsStore>();
    // Only a championship race of a level has bests; free mode drives no laps.
    if (prefs.get_int(prefs_key::kMode) == game_mode::kChampionship)
        level_ = prefs.get_int(prefs_key::kLevel);
    // The garage only ever chooses one of its cars.
    car_ = std::max(GameSession::of(*this).chosen_car, 0);
}

void RaceBests::on_update() {
    if (settled_ || level_ < 1)
        return;
    const RaceHud* clock = hud.get();
    // The clock stops in the frame the banner shows; its last lap counts once it has.
    if (shown(gameWin) && clock && clock->times().finished())
        settle(true);
    else if (shown(failedpanel))
        settle(false);
}

void RaceBests::settle(bool won) {
    const RaceHud* clock = config_.component(hud);
    // Returning before settled_ is set lets the next frame try again.
    if (!clock)
        return;
    settled_ = true;
    PrefsStore& prefs = engine().services().get<PrefsStore>();
    const LapTimes& times = clock->times();
    const std::string lap_key = personal_best::race_lap_key(level_, car_);
    // A lap counts on a lost race too; with no best lap to take, nothing is written and newBestLap
    // stays false.
    if (std::optional<double> lap = times.best_lap_seconds())
        newBestLap = personal_best::record(prefs, lap_key, *lap);
    if (won)
        newBestRace = personal_best::record(prefs, personal_best::race_time_key(level_, car_),
                                            times.race_seconds());
    const Handle<TextLabel>& lap_text = won ? wonLapText : lostLapText;
    if (TextLabel* line = config_.component(lap_text, won ? "wonLapText" : "lostLapText")) {
        // Read after the write above, so the line shows the record that now stands, whether this
        // race set it or not. With none kept the text is blanked.
        std::optional<double> best = personal_best::read(prefs, lap_key);
        line->text = best ? best_line("lap", newBestLap, *best) : "";
    }
    if (!won)
        return;
    if (TextLabel* line = config_.component(wonRaceText)) {
        std::optional<double> best =
            personal_best::read(prefs, personal_best::race_time_key(level_, car_));
        line->text = best ? best_line("time", newBestRace, *best) : "";
    }
}

}  // namespace lakerace
