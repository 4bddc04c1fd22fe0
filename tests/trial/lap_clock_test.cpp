// Laps are timed from the line to the line and split at the sector points, to well under a
// frame whatever the frame rate, and driving back over a line counts nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "trial/lap_clock.h"

namespace lakerace {
namespace {

constexpr double kLap = 1000.0;

struct ScriptedLap {
    const char* name;
    double frame_seconds;
    double start_metres;  // where the car stands at 0 s, from the line
    double speed;         // m/s, steady
};

class LapClockTest : public ::testing::TestWithParam<ScriptedLap> {};

TEST_P(LapClockTest, TimesTwoLapsAndTheirSplitsFromTheLine) {
    const ScriptedLap& lap = GetParam();
    LapClock clock(kLap, {0.25, 0.6});
    std::vector<double> starts;
    std::vector<double> laps;
    std::vector<std::vector<double>> splits;
    for (int frame = 0; frame * lap.frame_seconds < 80.0; ++frame) {
        const double t = frame * lap.frame_seconds;
        LapClock::Step step = clock.update(t, lap.start_metres + lap.speed * t);
        if (step.lap_started)
            starts.push_back(t - clock.lap_seconds(t));
        if (step.lap_completed) {
            laps.push_back(*step.lap_completed);
            splits.push_back(clock.last_lap_splits());
        }
    }
    // Line crossings at (k * 1000 - start) / speed.
    const double first = -lap.start_metres / lap.speed;
    ASSERT_GE(starts.size(), 3u);
    EXPECT_NEAR(starts[0], first, 1e-9);
    ASSERT_EQ(laps.size(), 2u);
    for (size_t i = 0; i < laps.size(); ++i) {
        EXPECT_NEAR(laps[i], kLap / lap.speed, 1e-9);
        ASSERT_EQ(splits[i].size(), 2u);
        EXPECT_NEAR(splits[i][0], 250.0 / lap.speed, 1e-9);
        EXPECT_NEAR(splits[i][1], 600.0 / lap.speed, 1e-9);
    }
    EXPECT_EQ(clock.laps(), 2);
}

INSTANTIATE_TEST_SUITE_P(Frames, LapClockTest,
                         ::testing::Values(ScriptedLap{"SixtyFrames", 1.0 / 60.0, -6.0, 30.0},
                                           ScriptedLap{"SevenFrames", 1.0 / 7.0, -6.0, 30.0},
                                           ScriptedLap{"StartOnTheLineAfterAStall", 0.25, -0.001,
                                                       37.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LapClock, ReversingOverTheLineAndBackStartsNoNewLap) {
    LapClock clock(kLap, {0.5});
    int started = 0;
    // Over the line, back behind it, over again, then on to the half way split.
    const double path[] = {-5.0, 2.0, -3.0, 4.0, 100.0, 499.0, 501.0};
    double t = 0.0;
    std::optional<size_t> split;
    for (double metres : path) {
        LapClock::Step step = clock.update(t, metres);
        started += step.lap_started ? 1 : 0;
        if (step.split)
            split = step.split;
        t += 1.0;
    }
    EXPECT_EQ(started, 1);
    ASSERT_TRUE(split.has_value());
    // The lap began between 0 s (-5 m) and 1 s (2 m), at 5/7 s; the split at 5.5 s.
    EXPECT_NEAR(clock.splits()[0], 5.5 - 5.0 / 7.0, 1e-9);
}

TEST(LapClock, ACarPlacedPastTheLineStartsItsFirstLapALoopLater) {
    LapClock clock(kLap, {});
    EXPECT_FALSE(clock.update(0.0, 10.0).lap_started);
    EXPECT_FALSE(clock.update(1.0, 500.0).lap_started);
    EXPECT_FALSE(clock.on_lap());
    EXPECT_TRUE(clock.update(2.0, 1010.0).lap_started);
    EXPECT_NEAR(clock.lap_seconds(2.0), 1.0 - 500.0 / 510.0, 1e-9);
}

}  // namespace
}  // namespace lakerace
