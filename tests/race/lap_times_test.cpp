/*
 * Feeds a LapTimes by hand with seconds and lap numbers, so that the race clock, the lap clock and
 * the best lap can be compared with exact sums, then checks how format_race_time writes such
 * seconds as text.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "race/lap_times.h"

namespace lakerace {
namespace {

TEST(LapTimesTest, LapsEndWhenTheCounterRisesAndTheClockStopsAtTheFinish) {
    LapTimes times;
    times.advance(5.0, /*running=*/false);  // the intro
    times.reach_lap(1);
    times.advance(40.0, true);
    times.reach_lap(1);  // the start line crossed again in lap 1
    times.reach_lap(2);
    EXPECT_DOUBLE_EQ(times.race_seconds(), 40.0);
    EXPECT_DOUBLE_EQ(times.lap_seconds(), 0.0);
    EXPECT_EQ(times.best_lap_seconds(), 40.0);

    // Passed with running false, these 3 s enter neither clock: lap 2 comes to 35 s, not 38.
    times.advance(3.0, /*running=*/false);  // paused
    times.advance(35.0, true);
    times.reach_lap(3);
    times.advance(38.0, true);
    times.finish();
    // Neither the 10 s nor lap 4 may count after finish(), so the race stays at 40 + 35 + 38 = 113
    // s.
    times.advance(10.0, true);
    times.reach_lap(4);
    EXPECT_TRUE(times.finished());
    EXPECT_DOUBLE_EQ(times.race_seconds(), 113.0);
    EXPECT_DOUBLE_EQ(times.lap_seconds(), 38.0);  // the last lap stays on show
    EXPECT_EQ(times.best_lap_seconds(), 35.0);
    EXPECT_EQ(times.laps(), (std::vector<double>{40.0, 35.0, 38.0}));
}

TEST(LapTimesTest, NoBestLapBeforeTheFirstLapEnds) {
    LapTimes times;
    times.reach_lap(1);
    times.advance(12.0, true);
    EXPECT_EQ(times.best_lap_seconds(), std::nullopt);
    EXPECT_DOUBLE_EQ(times.lap_seconds(), 12.0);
}

TEST(LapTimesTest, RaceTimesReadAsMinutesSecondsAndTenths) {
    // Rounding to tenths has to carry into the seconds, so 9.96 reads 0:10.0, and a negative time
    // reads as zero.
    const std::vector<std::pair<double, std::string>> cases = {
        {0.0, "0:00.0"}, {9.96, "0:10.0"}, {65.34, "1:05.3"}, {600.0, "10:00.0"}, {-1.0, "0:00.0"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(format_race_time(seconds), text) << seconds;
}

}  // namespace
}  // namespace lakerace
