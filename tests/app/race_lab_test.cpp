// The race lab on the committed content: level 1 raced twice on fixed seeds, read back from what
// it prints.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/content_setup.h"
#include "app/game_types.h"
#include "app/race_lab.h"
#include "platform/core/type_registry.h"
#include "support/test_files.h"

namespace lakerace {
namespace {

struct LabRun {
    int code = 0;
    std::string out;
    std::string err;
};

LabRun run_lab(const RaceLabOptions& options) {
    register_game_types(type_registry());
    std::ostringstream out;
    std::ostringstream err;
    LabRun run;
    run.code = run_race_lab(default_content_dir(), options, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

TEST(RaceLabTest, LevelOneOnFixedSeedsReportsEachCarsOwnFinishAndTheTotals) {
    const RaceLabOptions options{.races = 2, .level = 1, .skill = 0.9f, .car = 1, .seed = 40};
    const LabRun run = run_lab(options);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "");

    const std::regex header(
        R"(race  (\d)  level 1  car 1  skill 0\.90  caution \d\.\d\d  seed (\d+): )"
        R"((first, )?(won|lost))");
    const std::regex racer(
        R"(  (\d)\. (You|Car \d) +(\+ *)?(\d+\.\d) s  .*  laps((?: +\d+\.\d)+))");
    const std::regex changes(R"(  lead changes (\d+)  you were passed (\d+)  contacts \d+ .*)");
    int races = 0;
    int racers = 0;
    int summaries = 0;
    int firsts = 0;
    int wins = 0;
    std::vector<std::string> order;
    double previous = -1.0;
    for (const std::string& line : lines_of(run.out)) {
        std::smatch m;
        if (std::regex_match(line, m, header)) {
            ++races;
            EXPECT_EQ(std::stoi(m[1]), races);
            EXPECT_EQ(std::stoul(m[2]), options.seed + static_cast<unsigned>(races));
            firsts += m[3].matched ? 1 : 0;
            wins += m[4] == "won" ? 1 : 0;
            // A first place is a win.
            EXPECT_TRUE(!m[3].matched || m[4] == "won") << line;
            order.clear();
        } else if (std::regex_match(line, m, racer)) {
            // Every car finished its one lap; the gaps are seconds at each car's own finish.
            ++racers;
            order.push_back(m[2]);
            std::istringstream laps(m[5].str());
            int count = 0;
            for (double lap; laps >> lap; ++count)
                EXPECT_GT(lap, 30.0) << line;
            EXPECT_EQ(count, 1) << line;
            const double time = std::stod(m[4]);
            if (m[1] == "1")
                previous = 0.0;
            EXPECT_GE(time, previous) << line;
            previous = m[1] == "1" ? 0.0 : time;
        } else if (std::regex_match(line, m, changes)) {
            ++summaries;
            EXPECT_EQ(order.size(), 2u);
        }
    }
    EXPECT_EQ(races, 2);
    EXPECT_EQ(racers, 4);
    EXPECT_EQ(summaries, 2);
    // The totals row for level 1: races, first places, wins.
    const std::regex totals(R"( +1 +2 +(\d) +(\d) .*)");
    std::smatch m;
    std::string last = lines_of(run.out).back();
    ASSERT_TRUE(std::regex_match(last, m, totals)) << last;
    EXPECT_EQ(std::stoi(m[1]), firsts);
    EXPECT_EQ(std::stoi(m[2]), wins);

    // The same seeds race the same races.
    EXPECT_EQ(run_lab(options).out, run.out);
}

TEST(RaceLabTest, EachCarIsStoppedFromAHundredWithTheBrakeHeldAndTheMetresShown) {
    const LabRun run = run_lab({.stopping = true});
    ASSERT_EQ(run.code, 0) << run.err;
    const std::regex row(R"(car (\d)  100-0 km/h in (\d+\.\d) m)");
    std::vector<float> metres;
    for (const std::string& line : lines_of(run.out)) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, row)) << line;
        EXPECT_EQ(std::stoul(m[1]), metres.size() + 1);
        metres.push_back(std::stof(m[2]));
    }
    ASSERT_EQ(metres.size(), 4u);
    // Tyres of under 2 g stop no car from 100 km/h within 20 m; the roadster's brakes are the
    // strongest of the four.
    for (float stop : metres) {
        EXPECT_GT(stop, 20.0f);
        EXPECT_LT(stop, 60.0f);
    }
    EXPECT_LT(metres[2], std::min({metres[0], metres[1], metres[3]}) - 3.0f);
    // One car alone.
    EXPECT_EQ(run_lab({.car = 3, .stopping = true}).out, lines_of(run.out)[2] + "\n");
}

TEST(RaceLabTest, ACarTheGarageDoesNotHaveIsRefusedBeforeAnyRace) {
    const LabRun run = run_lab({.races = 1, .level = 1, .car = 9});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "lakerace lab: there is no garage car 9: the cars are 1 to 4\n");
}

}  // namespace
}  // namespace lakerace
