#include "state/personal_bests.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/prefs/prefs_store.h"

namespace lakerace::personal_best {

std::string race_lap_key(int level, int car) {
    return fmt::format("BestLap.Level{}.Car{}", level, car + 1);
}

std::string race_time_key(int level, int car) {
    return fmt::format("BestRace.Level{}.Car{}", level, car + 1);
}

std::string trial_lap_key(int car) {
    return fmt::format("BestTrialLap.Car{}", car + 1);
}

std::optional<double> read(const PrefsStore& prefs, std::string_view key) {
    const float stored = prefs.get_float(key);
    // A key that was never set, or holds an int, reads 0: no lap takes no time.
    if (!std::isfinite(stored) || stored <= 0.0f)
        return std::nullopt;
    return stored;
}

bool record(PrefsStore& prefs, std::string_view key, double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0)
        return false;
    // Compared as the store keeps it, so a time equal to the best once stored is no new best.
    const auto kept = static_cast<float>(seconds);
    if (std::optional<double> best = read(prefs, key); best && kept >= *best)
        return false;
    prefs.set_float(key, kept);
    return true;
}

}  // namespace lakerace::personal_best
