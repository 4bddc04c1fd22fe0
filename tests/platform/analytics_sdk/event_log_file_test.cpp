/*
 * Writes events through EventLogFile into a scratch directory and reads the resulting files back
 * byte for byte. The constructor takes the path, the size limit in bytes and the number of rotated
 * files to keep; append() adds one line and its newline. The tests cover what an earlier run can
 * leave behind, a file already over the limit, a process killed after writing, rotation, and a
 * directory that cannot be made.
 */
#include <signal.h>
#include <sys/wait.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/analytics_sdk/local/event_log_file.h"
#include "platform/core/log.h"
#include "support/child_process.h"
#include "support/test_files.h"

namespace lakerace {
namespace {

using ::testing::HasSubstr;

class EventLogFileTest : public ::testing::Test {
  protected:
    // The analytics directory is not created by the fixture, so a test using this path relies on
    // the log to make it.
    std::filesystem::path events() const { return dir_.path() / "analytics" / "events.jsonl"; }

    TempDir dir_;
};

TEST_F(EventLogFileTest, LinesAreAppendedAcrossRunsIntoACreatedDirectory) {
    {
        EventLogFile file(events(), 1024, 3);
        ASSERT_TRUE(file.append(R"({"event":"a"})").ok());
    }
    // The first log is closed by the end of its scope, so this one opens an existing file as a new
    // run would.
    EventLogFile next_run(events(), 1024, 3);
    ASSERT_TRUE(next_run.append(R"({"event":"b"})").ok());
    EXPECT_EQ(read_file(events()), "{\"event\":\"a\"}\n{\"event\":\"b\"}\n");
}

TEST_F(EventLogFileTest, WhatACrashOrPowerCutLeftThatIsNoEventIsDroppedWithOneWarning) {
    const struct {
        const char* name;
        // A std::string and not a C string, because one case holds NUL bytes in its middle.
        std::string left;
        std::string kept;
        // Written as the log prints it, with quotes and control bytes escaped: a leftover that
        // starts with a brace and a quote appears with a backslash before the quote.
        const char* first_dropped;  // nullptr: nothing is dropped, nothing said
    } cases[] = {
        {"a line cut short", "{\"event\":\"a\"}\n{\"eve", "{\"event\":\"a\"}\n", "{\\\"eve"},
        {"NULs a power cut left",
         "{\"event\":\"a\"}\n" + std::string(30, '\0') + "\n{\"event\":\"b\"}\n" +
             std::string(5, '\0'),
         "{\"event\":\"a\"}\n{\"event\":\"b\"}\n", "\\x00\\x00\\x00"},
        {"a whole last event without its line end", "{\"event\":\"a\"}", "{\"event\":\"a\"}\n",
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh directory for each case, so no case sees the file of the one before.
        TempDir dir;
        const std::filesystem::path path = dir.path() / "events.jsonl";
        write_file(path, c.left);
        // Set up before the log file is built, so a warning given on opening is caught as well as
        // one given by append().
        ScopedLogCapture log;
        EventLogFile file(path, 1024, 3);
        ASSERT_TRUE(file.append(R"({"event":"next"})").ok());
        // The new event must start on a line of its own, also where the last kept event had no
        // newline.
        EXPECT_EQ(read_file(path), c.kept + "{\"event\":\"next\"}\n");
        if (!c.first_dropped) {
            EXPECT_TRUE(log.sink().lines().empty());
            continue;
        }
        ASSERT_EQ(log.sink().lines().size(), 1u);
        EXPECT_EQ(log.sink().lines()[0].level, LogLevel::kWarning);
        EXPECT_THAT(log.sink().lines()[0].text,
                    HasSubstr("no event (left by a crash or a power cut)"))
            << log.sink().lines()[0].text;
        EXPECT_THAT(log.sink().lines()[0].text,
                    HasSubstr(std::string("the first starting \"") + c.first_dropped));
        // A raw NUL in the message would cut it short wherever it is handled as a C string.
        EXPECT_EQ(log.sink().lines()[0].text.find('\0'), std::string::npos);
    }
}

TEST_F(EventLogFileTest, AFileOverItsLimitIsMovedAsideUnreadAndANewOneStarted) {
    const std::filesystem::path path = events();
    std::filesystem::create_directories(path.parent_path());
    write_file(path, "{\"event\":\"a\"}\n");
    // Sparse: reading it would take 256 MiB.
    std::filesystem::resize_file(path, 256u << 20);
    ScopedLogCapture log;
    EventLogFile file(path, 1024, 3);
    ASSERT_TRUE(file.append(R"({"event":"b"})").ok());
    EXPECT_EQ(read_file(path), "{\"event\":\"b\"}\n");
    // 256 << 20 is 268435456, the size named in the warning: the old file is renamed whole, not
    // trimmed.
    EXPECT_EQ(std::filesystem::file_size(path.string() + ".too-big"), 256u << 20);
    ASSERT_EQ(log.sink().lines().size(), 1u);
    EXPECT_THAT(log.sink().lines()[0].text, HasSubstr("it holds 268435456 bytes, more than the "
                                                      "1024 it may"));
}

TEST_F(EventLogFileTest, LinesWrittenBeforeAKillAreAllOnDisk) {
    // Runs in a child process because the kill would take the test program with it. SIGKILL cannot
    // be caught, so no destructor or exit-time flush runs, and what is on disk was put there by
    // append() itself.
    ChildProcess child([&] {
        EventLogFile file(events(), 1024, 3);
        if (!file.append("one").ok() || !file.append("two").ok())
            return 1;
        ::raise(SIGKILL);
        // Either return value means a normal exit, which the WIFSIGNALED check below turns into a
        // failure.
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
    for (const char* line : {"aaa", "bbb", "ccc", "ddd", "eee", "fff", "ggg"})
        ASSERT_TRUE(file.append(line).ok());

    // "aaa" and "bbb" fill 8 bytes and "ccc" would make it 12, so the file is moved aside first.
    // The same happens at "eee" and "ggg"; by then two rotated files are kept and the pair "aaa",
    // "bbb" is gone.
    EXPECT_EQ(read_file(events()), "ggg\n");
    EXPECT_EQ(read_file(file.rotated_path(1)), "eee\nfff\n");
    EXPECT_EQ(read_file(file.rotated_path(2)), "ccc\nddd\n");
    EXPECT_EQ(file.rotated_path(1), dir_.path() / "analytics" / "events.1.jsonl");
    EXPECT_FALSE(std::filesystem::exists(file.rotated_path(3)));

    EventLogFile huge(dir_.path() / "big.jsonl", 8, 0);
    // 22 bytes with the newline against a limit of 8: a line too long for any file is still
    // written whole, into an empty one.
    ASSERT_TRUE(huge.append("longer than the limit").ok());
    ASSERT_TRUE(huge.append("next").ok());
    EXPECT_EQ(read_file(dir_.path() / "big.jsonl"), "next\n") << "no rotated files are kept";
}

TEST_F(EventLogFileTest, UnusableDirectoryIsReportedWithItsPath) {
    // A regular file takes the directory's name, so creating the directory must fail whatever
    // rights the test runs with.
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
