// The game's log: which lines reach the log file and which reach stderr, and what happens when
// the file cannot be written.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "app/game_log.h"
#include "support/param_name.h"
#include "support/test_files.h"

namespace lakerace {
namespace {

using ::testing::HasSubstr;

struct RoutingCase {
    bool verbose;
    std::string expected_stderr;
};

class GameLogRoutingTest : public ::testing::TestWithParam<RoutingCase> {};

TEST_P(GameLogRoutingTest, EveryLineGoesToTheFileAndWarningsAlsoToStderr) {
    TempDir dir;
    std::filesystem::path file = dir.path() / "state" / "lakerace" / "lakerace.log";
    std::ostringstream err;
    {
        ScopedGameLog log(file, GetParam().verbose, err);
        debug_log::info("C1");
        debug_log::warning("gameControl on \"Canvas/Game Control\": LapsCarPath is not set");
        debug_log::error("paid");
    }
    EXPECT_EQ(read_file(file),
              "C1\n"
              "warning: gameControl on \"Canvas/Game Control\": LapsCarPath is not set\n"
              "error: paid\n");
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
        return std::string(info.param.verbose ? "Verbose" : "Quiet");
    });

TEST(GameLogTest, EachRunStartsTheFileAfresh) {
    TempDir dir;
    std::filesystem::path file = dir.path() / "lakerace.log";
    write_file(file, "the last run\n");
    std::ostringstream err;
    GameLog log(file, false, err);
    log.write(LogLevel::kInfo, "this run");
    EXPECT_EQ(read_file(file), "this run\n");
}

TEST(GameLogTest, AnUnwritableFileIsSaidOnceAndWarningsStillShow) {
    TempDir dir;
    write_file(dir.path() / "taken", "a file where the log's directory should be");
    std::ostringstream err;
    GameLog log(dir.path() / "taken" / "lakerace.log", false, err);
    log.write(LogLevel::kInfo, "C1");
    log.write(LogLevel::kWarning, "a gap");
    EXPECT_THAT(err.str(), HasSubstr("cannot write the log file " + dir.path().string() +
                                     "/taken/lakerace.log"));
    EXPECT_THAT(err.str(), ::testing::EndsWith("\nwarning: a gap\n"));
    EXPECT_THAT(err.str(), ::testing::Not(HasSubstr("C1")));
}

}  // namespace
}  // namespace lakerace
