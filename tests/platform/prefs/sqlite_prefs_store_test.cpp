// The SQLite store's own duties: opening and its errors, surviving a killed process, failed
// writes, and sharing one file between instances and processes.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/prefs_open_error.h"
#include "platform/prefs/sqlite_prefs_store.h"
#include "sqlite_store_fixture.h"
#include "support/child_process.h"
#include "support/test_files.h"

namespace lakerace {
namespace {

using namespace prefs_testing;

// None of the three directory levels exists beforehand, and the first store is closed before the
// file is looked for.
TEST_F(SqlitePrefsStoreTest, CreatesMissingDirectoriesAndTheFile) {
    const fs::path data_dir = dir_.path() / "deep" / "er" / "lakerace";
    {
        SqlitePrefsStore store(data_dir);
        EXPECT_EQ(store.path(), data_dir / "prefs.sqlite3");
        store.set_int("laps", 4);
    }
    EXPECT_TRUE(fs::is_regular_file(data_dir / "prefs.sqlite3"));
    EXPECT_EQ(SqlitePrefsStore(data_dir).get_int("laps"), 4);
}

struct OpenErrorCase {
    const char* name;
    // Arranges the failure under the test directory; returns the data directory to open and the
    // path the error must name.
    std::pair<fs::path, fs::path> (*arrange)(const fs::path& root);
    const char* reason;
};

void PrintTo(const OpenErrorCase& c, std::ostream* out) {
    *out << c.name;
}

class SqlitePrefsStoreOpenErrorTest : public SqlitePrefsStoreTest,
                                      public ::testing::WithParamInterface<OpenErrorCase> {};

// The message must hold the quoted path and the system's reason. An exception of another type is
// not caught here and fails the test as well.
TEST_P(SqlitePrefsStoreOpenErrorTest, NamesThePathAndTheReason) {
    const auto [data_dir, named] = GetParam().arrange(dir_.path());
    try {
        SqlitePrefsStore store(data_dir);
        FAIL() << "opened " << data_dir;
    } catch (const PrefsOpenError& error) {
        EXPECT_EQ(error.path(), named);
        const std::string message = error.what();
        EXPECT_NE(message.find("'" + named.string() + "'"), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SqlitePrefsStoreOpenErrorTest,
    ::testing::Values(OpenErrorCase{"DirectoryUnderARegularFile",
                                    [](const fs::path& root) {
                                        // A regular file stands where a parent directory would be
                                        // needed, so the directory below it cannot be made.
                                        write_file(root / "blocker", "x");
                                        const fs::path dir = root / "blocker" / "lakerace";
                                        return std::pair(dir, dir);
                                    },
                                    "Not a directory"},
                      OpenErrorCase{"DirectoryIsARegularFile",
                                    [](const fs::path& root) {
                                        // Here the data directory's own name is taken by a regular
                                        // file.
                                        write_file(root / "lakerace", "x");
                                        return std::pair(root / "lakerace", root / "lakerace");
                                    },
                                    "Not a directory"}),
    [](const ::testing::TestParamInfo<OpenErrorCase>& info) { return info.param.name; });

// What opening the store in `data_dir` throws, tried as an unprivileged user: as "nobody" when
// the tests run as root, who may write anywhere. Empty when it opened.
std::string open_error_without_privileges(const fs::path& data_dir) {
    // Carries the error text out of the child, whose memory the parent cannot read. On any failure
    // of the helper itself the returned text has no path in it, so the caller's checks fail
    // instead of passing by accident.
    int message[2];
    if (pipe(message) != 0) {
        return "no pipe";
    }
    // Done in a child because a root process that gives up its user id cannot take it back, and
    // the tests that follow would run as "nobody".
    ChildProcess opener([&] {
        close(message[0]);
        const passwd* nobody = getpwnam("nobody");
        // The group is changed before the user: after setuid the process would no longer have the
        // right to call setgid.
        if (geteuid() == 0 &&
            (!nobody || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0)) {
            return 4;
        }
        std::string what;
        try {
            SqlitePrefsStore store(data_dir);
        } catch (const PrefsOpenError& error) {
            what = error.what();
        }
        // An empty message writes 0 bytes and counts as success, which is how an opened store is
        // reported.
        return write(message[1], what.data(), what.size()) == static_cast<ssize_t>(what.size()) ? 0
                                                                                                : 5;
    });
    // The parent's copy of the write end must be closed, or the loop below would wait for an end
    // of file that never comes.
    close(message[1]);
    std::string what;
    char buffer[512];
    for (ssize_t got; (got = read(message[0], buffer, sizeof buffer)) > 0;) {
        what.append(buffer, static_cast<size_t>(got));
    }
    close(message[0]);
    // Waiting comes after the pipe is drained, so the child cannot be stuck on a full pipe while
    // the parent waits for it.
    const std::optional<int> status = opener.wait();
    if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0) {
        return "the opener failed with status " + std::to_string(status.value_or(-1));
    }
    return what;
}

struct PermissionCase {
    const char* name;
    bool store_inside;  // a sound store with a value is there already
    bool directory_writable;
    bool store_writable;
    const char* names;  // "dir" or "file": which path the message names
    const char* reason;
};

void PrintTo(const PermissionCase& c, std::ostream* out) {
    *out << c.name;
}

class SqlitePrefsStorePermissionTest : public SqlitePrefsStoreTest,
                                       public ::testing::WithParamInterface<PermissionCase> {};

// Opens the store without privileges, checks the message, and then makes sure that the refusal
// left no trace in the directory or the file.
TEST_P(SqlitePrefsStorePermissionTest, SaysWhatCannotBeWrittenAndTouchesNothing) {
    const PermissionCase& c = GetParam();
    const fs::path data_dir = dir_.path() / "data";
    const fs::path file = data_dir / SqlitePrefsStore::kFileName;
    if (c.store_inside) {
        // The temporary store is closed at the end of this statement, so the bytes read below are
        // settled.
        SqlitePrefsStore(data_dir).set_int("laps", 3);
    } else {
        fs::create_directory(data_dir);
    }
    const std::string bytes = c.store_inside ? read_file(file) : std::string();
    // The user "nobody" has to pass through the test directory to reach the data directory at all.
    fs::permissions(dir_.path(), fs::perms::all);
    // For "nobody" the bits for others decide: it may list and enter the directory but create
    // nothing there, and SQLite needs to create companion files beside the database.
    fs::permissions(data_dir, c.directory_writable ? fs::perms::all
                                                   : fs::perms::owner_all | fs::perms::others_read |
                                                         fs::perms::others_exec);
    if (c.store_inside) {
        fs::permissions(file, c.store_writable ? fs::perms::all
                                               : fs::perms::owner_all | fs::perms::others_read);
    }

    const std::string what = open_error_without_privileges(data_dir);
    const fs::path named = std::string(c.names) == "dir" ? data_dir : file;
    EXPECT_NE(what.find("'" + named.string() + "'"), std::string::npos) << what;
    EXPECT_NE(what.find(c.reason), std::string::npos) << what;
    // Reading is allowed in these cases, so a message that blames reading would mislead the
    // player.
    EXPECT_EQ(what.find("cannot read"), std::string::npos) << what;
    EXPECT_EQ(what.find('\n'), std::string::npos) << what;

    fs::permissions(data_dir, fs::perms::owner_all);
    EXPECT_TRUE(aside_files().empty());
    // The store lies one level deeper than in the other tests, so its own directory is searched
    // for set-aside files by name.
    for (const fs::directory_entry& entry : fs::directory_iterator(data_dir)) {
        EXPECT_FALSE(entry.path().filename().string().starts_with("prefs.sqlite3.corrupt-"));
    }
    if (c.store_inside) {
        // Compared before the store is opened again, since opening and closing a database may
        // change its file.
        EXPECT_TRUE(read_file(file) == bytes) << "the saved store changed";
        EXPECT_EQ(SqlitePrefsStore(data_dir).get_int("laps"), 3);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SqlitePrefsStorePermissionTest,
    ::testing::Values(
        PermissionCase{"EmptyReadOnlyDirectory", false, false, false, "dir", "Permission denied"},
        PermissionCase{"StoreInAReadOnlyDirectory", true, false, true, "dir", "Permission denied"},
        PermissionCase{"ReadOnlyStore", true, true, false, "file", "cannot write"}),
    [](const ::testing::TestParamInfo<PermissionCase>& info) { return info.param.name; });

TEST_F(SqlitePrefsStoreTest, LockedFileIsAnOpenErrorAndNotTakenForDamage) {
    // Closed again at once, because SQLite can leave WAL mode only when no other connection has
    // the file open.
    SqlitePrefsStore(dir_.path()).set_int("laps", 3);
    {
        // A rollback-journal lock blocks readers too, unlike a WAL writer.
        RawDatabase other(db_path());
        other.exec("PRAGMA journal_mode = DELETE");
        other.exec("BEGIN EXCLUSIVE");
        // Read after the change of journal mode, which rewrites part of the file; earlier bytes
        // would differ for that reason alone.
        const std::string locked_bytes = read_file(db_path());
        ScopedLogCapture log;
        try {
            // Without the waiting limit the store might sit out its usual time for a lock that
            // this same thread holds and cannot release meanwhile.
            SqlitePrefsStore store(dir_.path(), kNoWaiting);
            FAIL() << "opened a file another connection holds locked";
        } catch (const PrefsOpenError& error) {
            EXPECT_NE(std::string(error.what()).find("locked"), std::string::npos) << error.what();
        }
        EXPECT_TRUE(aside_files().empty());
        EXPECT_TRUE(read_file(db_path()) == locked_bytes);
        EXPECT_TRUE(log.sink().lines().empty()) << log_text(log.sink());
        other.exec("COMMIT");
    }
    EXPECT_EQ(SqlitePrefsStore(dir_.path()).get_int("laps"), 3);
}

// A child saves numbered values and sends each number down a pipe once both of its writes have
// returned. Every number the parent receives must then be found in the file after the kill.
TEST_F(SqlitePrefsStoreTest, AcknowledgedWritesSurviveSigkill) {
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    ChildProcess writer([&] {
        close(acks[0]);
        SqlitePrefsStore store(dir_.path());
        // Runs until it is killed; only a failed ack ends it from inside.
        for (std::int32_t i = 0;; ++i) {
            store.set_int("key-" + std::to_string(i), i);
            store.set_float("counter", static_cast<float>(i));
            // The ack comes after the two saves, so receiving i means that both had returned.
            // Writes this small go through a pipe whole, so no half ack can arrive.
            if (write(acks[1], &i, sizeof i) != sizeof i) {
                return 1;
            }
        }
    });
    ASSERT_TRUE(writer.started());
    // As long as the parent held this end, the second read loop would not see the end of the pipe.
    close(acks[1]);

    // Kill it while it is writing, then take every ack it managed to send before dying.
    constexpr int kAcksBeforeKill = 120;
    std::int32_t last_ack = -1;
    std::int32_t ack = 0;
    // 120 acks numbered from 0 make last_ack at least 119, which is what the check after the kill
    // relies on.
    for (int n = 0; n < kAcksBeforeKill && read(acks[0], &ack, sizeof ack) == sizeof ack; ++n) {
        last_ack = ack;
    }
    writer.kill_hard();
    // Acks already in the pipe outlive the writer. Each of them stands for an acknowledged save,
    // so they must be counted too.
    while (read(acks[0], &ack, sizeof ack) == sizeof ack) {
        last_ack = ack;
    }
    close(acks[0]);
    const std::optional<int> status = writer.wait();
    ASSERT_TRUE(status && WIFSIGNALED(*status) && WTERMSIG(*status) == SIGKILL)
        << "the writer ended on its own before it was killed";
    ASSERT_GE(last_ack, kAcksBeforeKill - 1);

    ScopedLogCapture log;
    SqlitePrefsStore store(dir_.path());
    for (std::int32_t i = 0; i <= last_ack; ++i) {
        ASSERT_EQ(store.get_int("key-" + std::to_string(i)), i) << "acknowledged write lost";
    }
    // The write in flight when the kill landed may or may not have committed.
    EXPECT_GE(store.get_float("counter"), static_cast<float>(last_ack));
    // With a last ack of 130 the counter may be 131: that save may have finished just before the
    // kill, with its ack unsent.
    EXPECT_LE(store.get_float("counter"), static_cast<float>(last_ack + 1));
    EXPECT_TRUE(aside_files().empty());
    EXPECT_TRUE(log.sink().lines().empty()) << log_text(log.sink());
}

TEST_F(SqlitePrefsStoreTest, FailedWritesAreReportedAndSavedWithTheNextWriteThatWorks) {
    // Without waiting, a write that meets the lock fails at once instead of holding up the test.
    SqlitePrefsStore store(dir_.path(), kNoWaiting);
    store.set_int("laps", 3);
    EXPECT_EQ(store.save_problem(), "");
    {
        RawDatabase other(db_path());
        // Takes the write lock and changes nothing, so writes from the store fail until the
        // ROLLBACK.
        other.exec("BEGIN IMMEDIATE");
        ScopedLogCapture log;
        store.set_int("laps", 4);
        store.set_float("volume", 0.25f);
        EXPECT_TRUE(logged_line_with(log.sink(), {"'laps'", "'" + db_path().string() + "'"}))
            << log_text(log.sink());
        EXPECT_NE(store.save_problem().find("not being saved"), std::string::npos)
            << store.save_problem();
        EXPECT_NE(store.save_problem().find("locked"), std::string::npos) << store.save_problem();
        EXPECT_EQ(store.get_int("laps"), 4) << "the new value should last for this session";
        other.exec("ROLLBACK");
    }
    // This write is for a different key, but it must carry the two unsaved values along and clear
    // the reported problem.
    store.set_int("level", 2);
    EXPECT_EQ(store.save_problem(), "");

    // Opened while the first store is still alive, so the values can only have come from the file.
    SqlitePrefsStore reopened(dir_.path());
    EXPECT_EQ(reopened.get_int("laps"), 4);
    EXPECT_EQ(reopened.get_float("volume"), 0.25f);
    EXPECT_EQ(reopened.get_int("level"), 2);
}

TEST_F(SqlitePrefsStoreTest, TwoStoresOnOneFileKeepBothWrites) {
    ScopedLogCapture log;
    {
        SqlitePrefsStore first(dir_.path());
        SqlitePrefsStore second(dir_.path());
        first.set_int("first", 1);
        second.set_int("second", 2);
        first.set_float("shared", 1.5f);
        // The last write to the shared key wins in the file, although the first store goes on
        // reading its own 1.5.
        second.set_float("shared", 2.5f);
        // Each instance reads from what it loaded and wrote itself.
        EXPECT_FALSE(first.has_key("second"));
        EXPECT_EQ(first.get_float("shared"), 1.5f);
    }
    SqlitePrefsStore reopened(dir_.path());
    EXPECT_EQ(reopened.get_int("first"), 1);
    EXPECT_EQ(reopened.get_int("second"), 2);
    // Also shows that the first store, which is destroyed after the second, does not write its
    // older 1.5 back when it closes.
    EXPECT_EQ(reopened.get_float("shared"), 2.5f);
    EXPECT_TRUE(log.sink().lines().empty()) << log_text(log.sink());
}

TEST_F(SqlitePrefsStoreTest, TwoProcessesWritingAtOnceLoseNothing) {
    constexpr int kWritesEach = 150;
    auto writer = [&](std::string prefix) {
        // The prefix is captured by copy, because the outer call has returned, and its parameter
        // is gone, by the time the child runs this.
        return [this, prefix] {
            ScopedLogCapture log;
            SqlitePrefsStore store(dir_.path());
            for (int i = 0; i < kWritesEach; ++i) {
                store.set_int(prefix + std::to_string(i), i);
                // Both processes keep writing this one key, so they compete for a row as well as
                // for the file.
                store.set_int("last-writer", prefix == "a-" ? 1 : 2);
            }
            // A failed save shows only in the log, as the setters return nothing used here, so any
            // logged line becomes exit status 1.
            return log.sink().lines().empty() ? 0 : 1;
        };
    };
    ChildProcess a(writer("a-"));
    ChildProcess b(writer("b-"));
    // Both are running before either is waited for; waiting for the first before starting the
    // second would take the writes apart.
    ASSERT_TRUE(a.started() && b.started());
    for (ChildProcess* child : {&a, &b}) {
        const std::optional<int> status = child->wait();
        ASSERT_TRUE(status && WIFEXITED(*status)) << "a writer crashed";
        EXPECT_EQ(WEXITSTATUS(*status), 0) << "a writer could not save (or logged something)";
    }

    ScopedLogCapture log;
    SqlitePrefsStore store(dir_.path());
    for (int i = 0; i < kWritesEach; ++i) {
        EXPECT_EQ(store.get_int("a-" + std::to_string(i)), i);
        EXPECT_EQ(store.get_int("b-" + std::to_string(i)), i);
    }
    // Either process may finish last, so both values are right, but nothing else is.
    EXPECT_TRUE(store.get_int("last-writer") == 1 || store.get_int("last-writer") == 2);
    EXPECT_TRUE(aside_files().empty());
    EXPECT_TRUE(log.sink().lines().empty()) << log_text(log.sink());
}

}  // namespace
}  // namespace lakerace
