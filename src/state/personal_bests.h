// The player's personal bests, kept in the prefs store as float seconds under keys of the
// game's own: the best lap and best race time of each championship level in each garage car,
// and the best time-trial lap of each car. A best is written only when it is beaten.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lakerace {

class PrefsStore;

namespace personal_best {

// Cars are garage indexes 0 to 3 and named as the garage names them, "Car1" to "Car4".
// "BestLap.Level3.Car2": the best lap driven in a level-3 race with garage car index 1.
std::string race_lap_key(int level, int car);
// "BestRace.Level3.Car2": the best finishing time of a won level-3 race.
std::string race_time_key(int level, int car);
// "BestTrialLap.Car2".
std::string trial_lap_key(int car);

// The best kept under `key`; nothing when none is (or the value could be no time).
std::optional<double> read(const PrefsStore& prefs, std::string_view key);
// Keeps `seconds` under `key` when there is no best yet or it beats the one there; true when it
// was written.
bool record(PrefsStore& prefs, std::string_view key, double seconds);

}  // namespace personal_best

}  // namespace lakerace
