// The game's log: which lines reach the log file and which reach stderr, how sessions and running
// copies share the file, and what happens when the file cannot be written.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/game_log.h"
#include "support/param_name.h"
#include "support/test_files.h"

namespace lakerace {
namespace {

using ::testing::HasSubstr;

// Writes lines through the log into a temporary directory, with a string stream in place of
// stderr, and then reads both back. The routing cases go through ScopedGameLog and the debug_log
// functions, as game code does, once for each verbosity. The other tests construct GameLog
// directly to control what is already on disk, how many logs share one file, the size bound and a
// path that cannot be created.
struct RoutingCase {
    bool verbose;
    std::string expected_stderr;
};

class GameLogRoutingTest : public ::testing::TestWithParam<RoutingCase> {};

TEST_P(GameLogRoutingTest, EveryLineGoesToTheFileAndWarningsAlsoToStderr) {
    TempDir dir;
    // Neither parent directory exists in the fresh temporary directory, so the log has to create
    // both.
    std::filesystem::path file = dir.path() / "state" / "lakerace" / "lakerace.log";
    std::ostringstream err;
    {
        // The debug_log calls name no log: they reach this one while it is in scope, and the block
        // ends it before the file is read.
        ScopedGameLog log(file, GetParam().verbose, err);
        debug_log::info("C1");
        debug_log::warning("gameControl on \"Canvas/Game Control\": LapsCarPath is not set");
        debug_log::error("paid");
    }
    EXPECT_EQ(read_file(file),
              "C1\n"
              "warning: gameControl on \"Canvas/Game Control\": LapsCarPath is not set\n"
              "error: paid\n");
    // Only the info line depends on verbosity: stderr gets two lines when quiet and three when
    // verbose, while the file gets all three either way.
    EXPECT_EQ(err.str(), GetParam().expected_stderr);
}

INSTANTIATE_TEST_SUITE_P(
    Verbosity, GameLogRoutingTest,
    ::testing::Values(
        RoutingCase{false,
                    "warning: gameControl on \"Canvas/Game Control\": LapsCarPath is not set\n"
                    "error: paid\n"},
        RoutingCase{true,
                    "C1\n"
                    "warning: gameControl on \"Canvas/Game Control\": LapsCarPath is not set\n"
                    "error: paid\n"}),
    [](const ::testing::TestParamInfo<RoutingCase>& info) {
        // gtest accepts only letters, digits and underscores in these names, and they must differ
        // within the suite.
        return std::string(info.param.verbose ? "Verbose" : "Quiet");
    });

TEST(GameLogTest, ANewSessionAppendsAfterKeepingThePreviousLogAsDotOne) {
    TempDir dir;
    const std::filesystem::path file = dir.path() / "lakerace.log";
    write_file(file, "the last run\n");
    // An older kept log is replaced, not shifted to another number: its text is gone at the end.
    write_file(dir.path() / "lakerace.log.1", "the run before\n");
    std::ostringstream err;
    GameLog log(file, false, err);
    log.write(LogLevel::kInfo, "this run");
    // Read while the log is still open, so a line must be in the file once write returns.
    EXPECT_EQ(read_file(file), "this run\n");
    EXPECT_EQ(read_file(dir.path() / "lakerace.log.1"), "the last run\n");
    EXPECT_EQ(err.str(), "");
}

TEST(GameLogTest, TwoRunningCopiesShareTheFileWholeLineByLine) {
    TempDir dir;
    const std::filesystem::path file = dir.path() / "lakerace.log";
    std::ostringstream first_err;
    std::ostringstream second_err;
    GameLog first(file, false, first_err);
    first.write(LogLevel::kInfo, "first: started");
    // The second copy starts while the first still runs: it neither empties nor moves its log.
    GameLog second(file, false, second_err);
    // Two writers with 2000 lines of about 130 bytes each make some 528,000 bytes, which must stay
    // below the default bound for the last expectation to hold.
    constexpr int kLines = 2000;
    const std::string padding(120, '.');
    auto write_lines = [&](GameLog& log, const std::string& name) {
        for (int i = 0; i < kLines; ++i)
            log.write(LogLevel::kInfo, name + " " + std::to_string(i) + " " + padding);
    };
    // std::thread copies its arguments, so the logs are passed by std::ref for both threads to
    // write through the originals.
    std::thread first_writer(write_lines, std::ref(first), "first");
    std::thread second_writer(write_lines, std::ref(second), "second");
    first_writer.join();
    second_writer.join();

    const std::vector<std::string> lines = lines_of(read_file(file));
    ASSERT_EQ(lines.size(), 2u * kLines + 1);
    EXPECT_EQ(lines.front(), "first: started");
    std::set<std::string> expected;
    for (const std::string name : {"first", "second"}) {
        for (int i = 0; i < kLines; ++i)
            expected.insert(name + " " + std::to_string(i) + " " + padding);
    }
    // The order between the threads is not fixed, so the lines are compared as a set. Together
    // with the count of 4001 this proves that each of the 4000 lines is there exactly once.
    EXPECT_EQ(std::set<std::string>(lines.begin() + 1, lines.end()), expected)
        << "a line was lost or cut into another";
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "lakerace.log.1"));
}

TEST(GameLogTest, ALogPastItsBoundStartsOverKeepingTheFullOneAsDotOne) {
    TempDir dir;
    const std::filesystem::path file = dir.path() / "lakerace.log";
    std::ostringstream err;
    constexpr std::uintmax_t kBound = 100;
    GameLog log(file, false, err, kBound);
    for (int i = 0; i < 10; ++i)
        log.write(LogLevel::kInfo, "line " + std::to_string(i) + " of the session....");
    EXPECT_THAT(lines_of(read_file(file)), ::testing::ElementsAre("line 9 of the session...."));
    EXPECT_THAT(lines_of(read_file(dir.path() / "lakerace.log.1")),
                ::testing::ElementsAre("line 6 of the session....", "line 7 of the session....",
                                       "line 8 of the session...."));
    EXPECT_LE(std::filesystem::file_size(dir.path() / "lakerace.log.1"), kBound);
}

TEST(GameLogTest, AnUnwritableFileIsSaidOnceAndWarningsStillShow) {
    TempDir dir;
    // A plain file in the directory's place makes the path fail for any user, even one whom
    // permission bits would not stop.
    write_file(dir.path() / "taken", "a file where the log's directory should be");
    std::ostringstream err;
    GameLog log(dir.path() / "taken" / "lakerace.log", false, err);
    log.write(LogLevel::kInfo, "C1");
    log.write(LogLevel::kWarning, "a gap");
    EXPECT_THAT(err.str(), HasSubstr("cannot write the log file " + dir.path().string() +
                                     "/taken/lakerace.log"));
    // The warning must be the very last line, so its own failed write adds no second complaint
    // after it.
    EXPECT_THAT(err.str(), ::testing::EndsWith("\nwarning: a gap\n"));
    EXPECT_THAT(err.str(), ::testing::Not(HasSubstr("C1")));
}

}  // namespace
}  // namespace lakerace
