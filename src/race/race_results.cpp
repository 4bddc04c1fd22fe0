/*
 * Times the racers of a championship race and ranks them. on_start finds the level's row and notes
 * what the preferences held before the race, on_update records finish times, and order() and
 * unlocked() work out their answers from that state when asked. Outside championship mode row_
 * stays null, which makes on_update do nothing and both lists come back empty.
 */
#include "race/race_results.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/vehicle/car_ai_control.h"
#include "race/level_row.h"
#include "state/game_session.h"
#include "state/names.h"

namespace lakerace {

void RaceResults::on_start() {
    const GameSession::Race& race = GameSession::of(*this).race(*this);
    if (race.mode != game_mode::kChampionship)
        return;
    level_ = race.level;
    const PrefsStore& prefs = engine().services().get<PrefsStore>();
    row_ = find_level_row(config_, levelRows, "levelRows", level_);
    // This must be read before the win is stored: unlocked() looks for a change from this value to
    // 1, and a late read would hide a first win.
    won_before_ = prefs.get_int(prefs_key::level_complete(level_)) == 1;
    // The car the level's win unlocks, which its ad or purchase may have unlocked already.
    const auto element = static_cast<size_t>(level_ - 1);
    // Level 3 uses element 2. A level of 0 becomes a huge index in the cast, which the size test
    // rejects before the list is read.
    car_before_ = element < carUnlockKeys.size() && !carUnlockKeys[element].empty() &&
                  prefs.get_int(carUnlockKeys[element]) == 1;
}

std::vector<std::string> RaceResults::unlocked() const {
    std::vector<std::string> lines;
    const PrefsStore& prefs = engine().services().get<PrefsStore>();
    if (!row_ || won_before_ || prefs.get_int(prefs_key::level_complete(level_)) != 1)
        return lines;
    // With 6 rows, a first win of level 2 adds "Level 3", while level 6 adds no level line.
    if (level_ < static_cast<int>(levelRows.size()))
        lines.push_back("Level " + std::to_string(level_ + 1));
    const auto element = static_cast<size_t>(level_ - 1);
    if (!car_before_ && element < carUnlocks.size() && !carUnlocks[element].empty())
        lines.push_back(carUnlocks[element]);
    return lines;
}

const LapTimes* RaceResults::times() const {
    const RaceHud* clock = hud.get();
    return clock ? &clock->times() : nullptr;
}

void RaceResults::on_update() {
    if (!row_)
        return;
    // The HUD's clock stops at the player's finish; the rivals' go on being timed.
    const LapTimes* clock = times();
    // Once the player has finished, game time is added here instead: if the player ends at 80.0 s,
    // a rival arriving 2.5 s later gets about 82.5. Without a HUD the clock runs on game time
    // alone.
    if (clock && !clock->finished())
        clock_ = clock->race_seconds();
    else
        clock_ += engine().time().game_delta();
    if (clock && clock->finished() && !finish_[0])
        finish_[0] = clock->race_seconds();
    for (int car : row_->rivals) {
        const auto element = static_cast<size_t>(car);
        if (finish_[element] || element >= cars.size())
            continue;
        SceneObject* object = config_.element(cars, element);
        auto* driver = object ? config_.component_on<CarAIControl>(*object, "cars") : nullptr;
        // Rivals that end their last lap in the same frame get equal times, and order() then
        // leaves them in the row's order.
        if (driver && driver->lap_count() >= row_->laps)
            finish_[element] = clock_;
    }
}

RaceResults::Racer RaceResults::racer(int car) const {
    const auto element = static_cast<size_t>(car);
    return {.car = car,
            .name = element < names.size() ? names[element] : "Car " + std::to_string(car),
            .color = element < colors.size() ? colors[element] : kWhite,
            .finish = finish_[element]};
}

std::vector<RaceResults::Racer> RaceResults::order() const {
    std::vector<Racer> racers;
    if (!row_)
        return racers;
    racers.push_back(racer(0));
    for (int car : row_->rivals) {
        // Car numbers outside 1 to 3 are dropped because the number indexes finish_, which has
        // four slots, and, less one, the rivals' passes.
        if (car >= 1 && static_cast<size_t>(car) < kRacers)
            racers.push_back(racer(car));
    }
    // How far round the race a racer is: its position checkpoints passed.
    const GameSession& session = GameSession::of(*this);
    auto progress = [&](int car) {
        return car == 0 ? session.player_passes
                        : session.rival_passes[static_cast<size_t>(car - 1)];
    };
    // Finished racers come before the others. Times of 81.2 and 83.0 rank first and second, then
    // unfinished racers with 12 and 9 passes. The stable sort leaves ties as pushed, with the
    // player ahead of the rivals.
    std::stable_sort(racers.begin(), racers.end(), [&](const Racer& a, const Racer& b) {
        if (a.finish && b.finish)
            return *a.finish < *b.finish;
        if (a.finish || b.finish)
            return a.finish.has_value();
        return progress(a.car) > progress(b.car);
    });
    return racers;
}

}  // namespace lakerace
