/*
 * Checks how EventLogFile keeps lines on disk: appending across runs, recovering from a
 * half-written line, surviving a kill, rotating by size and reporting a directory it cannot
 * create. The constructor takes the path, the size limit in bytes and the number of rotated files
 * to keep.
 */
#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/analytics_sdk/local/event_log_file.h"
#include "support/child_process.h"
#include "support/test_files.h"

namespace lakerace {
namespace {

class EventLogFileTest : public ::testing::Test {
  protected:
    // Only names the path; the "analytics" directory does not exist until a test or the first
    // append creates it.
    std::filesystem::path events() const { return dir_.path() / "analytics" / "events.jsonl"; }

    TempDir dir_;
};

TEST_F(EventLogFileTest, LinesAreAppendedAcrossRunsIntoACreatedDirectory) {
    {
        EventLogFile file(events(), 1024, 3);
        ASSERT_TRUE(file.append(R"({"event":"a"})").ok());
    }
    EventLogFile next_run(events(), 1024, 3);
    ASSERT_TRUE(next_run.append(R"({"event":"b"})").ok());
    EXPECT_EQ(read_file(events()), "{\"event\":\"a\"}\n{\"event\":\"b\"}\n");
}

TEST_F(EventLogFileTest, LineCutShortByACrashIsEndedBeforeTheNextOne) {
    std::filesystem::create_directories(events().parent_path());
    write_file(events(), "{\"event\":\"a\"}\n{\"eve");
    EventLogFile file(events(), 1024, 3);
    ASSERT_TRUE(file.append(R"({"event":"b"})").ok());
    // The cut line is kept and merely gets its newline, so the new event starts on a line of its
    // own.
    EXPECT_EQ(read_file(events()), "{\"event\":\"a\"}\n{\"eve\n{\"event\":\"b\"}\n");
}

TEST_F(EventLogFileTest, LinesWrittenBeforeAKillAreAllOnDisk) {
    // SIGKILL cannot be caught, so no destructor or buffer flush runs after it, and only what
    // append() had already handed over survives. A return of 1 or 2 is a normal exit, which
    // WIFSIGNALED tells apart.
    ChildProcess child([&] {
        EventLogFile file(events(), 1024, 3);
        if (!file.append("one").ok() || !file.append("two").ok())
            return 1;
        ::raise(SIGKILL);
        return 2;
    });
    ASSERT_TRUE(child.started());
    std::optional<int> status = child.wait();
    ASSERT_TRUE(status && WIFSIGNALED(*status)) << "the child did not get to the kill";
    EXPECT_EQ(read_file(events()), "one\ntwo\n");
}

TEST_F(EventLogFileTest, FileIsRotatedBeforeALineWouldTakeItPastTheLimitKeepingTheNewestFiles) {
    // Each line is 4 bytes with its newline; the limit holds two.
    EventLogFile file(events(), 8, 2);
    // "aaa" and "bbb" fill exactly 8 bytes and stay together; "ccc" would make 12, so the file is
    // rotated first. The same happens at "eee" and "ggg", and the third rotation drops the oldest
    // pair, as only two rotated files are kept.
    for (const char* line : {"aaa", "bbb", "ccc", "ddd", "eee", "fff", "ggg"})
        ASSERT_TRUE(file.append(line).ok());

    EXPECT_EQ(read_file(events()), "ggg\n");
    EXPECT_EQ(read_file(file.rotated_path(1)), "eee\nfff\n");
    EXPECT_EQ(read_file(file.rotated_path(2)), "ccc\nddd\n");
    EXPECT_EQ(file.rotated_path(1), dir_.path() / "analytics" / "events.1.jsonl");
    EXPECT_FALSE(std::filesystem::exists(file.rotated_path(3)));

    EventLogFile huge(dir_.path() / "big.jsonl", 8, 0);
    // 22 bytes with the newline, yet written whole: a line above the limit is accepted, and the
    // next append rotates it away.
    ASSERT_TRUE(huge.append("longer than the limit").ok());
    ASSERT_TRUE(huge.append("next").ok());
    EXPECT_EQ(read_file(dir_.path() / "big.jsonl"), "next\n") << "no rotated files are kept";
}

TEST_F(EventLogFileTest, UnusableDirectoryIsReportedWithItsPath) {
    write_file(dir_.path() / "analytics", "a file where the directory belongs");
    EventLogFile file(events(), 1024, 3);
    Status status = file.append("lost");
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.message().find("cannot create the analytics directory \"" +
                                    (dir_.path() / "analytics").string() + "\""),
              std::string::npos)
        << status.message();
    EXPECT_FALSE(file.is_open());
}

}  // namespace
}  // namespace lakerace
