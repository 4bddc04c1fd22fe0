/*
 * Writes two lines of best times for the car on show, reading the prefs only when the carousel
 * index differs from the one last written. The index starts at -1, so the first update fills the
 * labels even for car 0. A best recorded while the same car stays on show does not appear by
 * itself.
 */
#include "trial/garage_bests.h"

#include <fmt/format.h>

#include "platform/core/engine.h"
#include "platform/prefs/prefs_store.h"
#include "race/lap_times.h"
#include "state/game_session.h"
#include "state/personal_bests.h"

namespace lakerace {

void GarageBests::on_update() {
    // The carousel's index of the car on show; it changes only with the arrows.
    const int car = GameSession::of(*this).car_on_show;
    if (car != shown_car_ && car >= 0)
        show(car);
}

void GarageBests::show(int car) {
    shown_car_ = car;
    const PrefsStore& prefs = engine().services().get<PrefsStore>();
    if (TextLabel* text = config_.component(trialText)) {
        std::optional<double> best = personal_best::read(prefs, personal_best::trial_lap_key(car));
        text->text = "Time trial " + (best ? format_race_time(*best) : std::string("-:--.-"));
    }
    TextLabel* text = config_.component(raceText);
    if (!text)
        return;
    std::optional<double> best;
    int best_level = 0;
    for (int level = 1; level <= levels; ++level) {
        std::optional<double> lap =
            personal_best::read(prefs, personal_best::race_lap_key(level, car));
        // Strictly less, so a tie keeps the lower level: laps of 48.0, 47.3 and 47.3 on levels 1
        // to 3 show level 2.
        if (lap && (!best || *lap < *best)) {
            best = lap;
            best_level = level;
        }
    }
    text->text = best ? fmt::format("Race lap {} (level {})", format_race_time(*best), best_level)
                      : "Race lap -:--.-";
}

}  // namespace lakerace
