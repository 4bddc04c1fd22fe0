// A personal best is written only when a time beats the one kept, and nothing that is no
// time (none yet, zero, not a number) ever counts as one.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/prefs/memory_prefs_store.h"
#include "state/personal_bests.h"

namespace lakerace {
namespace {

struct Attempt {
    double seconds;
    bool written;
    double best_after;  // 0: none kept
};

TEST(PersonalBests, AreWrittenOnlyWhenBeaten) {
    MemoryPrefsStore prefs;
    const std::string key = personal_best::race_lap_key(3, 1);
    EXPECT_EQ(key, "BestLap.Level3.Car2");
    const Attempt attempts[] = {
        {0.0, false, 0.0},   {std::numeric_limits<double>::quiet_NaN(), false, 0.0},
        {48.2, true, 48.2},  {49.0, false, 48.2},
        {48.2, false, 48.2}, {47.3, true, 47.3},
        {-1.0, false, 47.3},
    };
    for (const Attempt& attempt : attempts) {
        SCOPED_TRACE(attempt.seconds);
        EXPECT_EQ(personal_best::record(prefs, key, attempt.seconds), attempt.written);
        std::optional<double> best = personal_best::read(prefs, key);
        if (attempt.best_after == 0.0) {
            EXPECT_FALSE(best.has_value());
        } else {
            ASSERT_TRUE(best.has_value());
            EXPECT_NEAR(*best, attempt.best_after, 1e-5);
        }
    }
}

TEST(PersonalBests, KeepTheirKeysApartPerLevelCarAndKind) {
    MemoryPrefsStore prefs;
    ASSERT_TRUE(personal_best::record(prefs, personal_best::trial_lap_key(0), 40.0));
    EXPECT_FALSE(personal_best::read(prefs, personal_best::trial_lap_key(1)).has_value());
    EXPECT_FALSE(personal_best::read(prefs, personal_best::race_lap_key(1, 0)).has_value());
    EXPECT_EQ(personal_best::race_time_key(6, 3), "BestRace.Level6.Car4");
    EXPECT_EQ(personal_best::trial_lap_key(0), "BestTrialLap.Car1");
    // An int under a best's key (a store edited by hand) reads as no best, and is beaten.
    prefs.set_int(personal_best::race_time_key(1, 0), 12);
    EXPECT_FALSE(personal_best::read(prefs, personal_best::race_time_key(1, 0)).has_value());
    EXPECT_TRUE(personal_best::record(prefs, personal_best::race_time_key(1, 0), 150.0));
}

}  // namespace
}  // namespace lakerace
