// The store the game plays on when the saved progress cannot be written: every disk state that
// stops saving starts the game on what could be read, says why, and brings saving back at the
// next set once the state is cleared, with every value set meanwhile.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/prefs/retrying_prefs_store.h"
#include "sqlite_store_fixture.h"
#include "support/child_process.h"
#include "support/test_files.h"

namespace lakerace {
namespace {

using namespace prefs_testing;
using ::testing::HasSubstr;
using ::testing::StartsWith;

constexpr milliseconds kShortWait{50};

// Runs `body` in a child process as a player without privileges ("nobody" when the tests run as
// root, who may write anywhere); returns what it reports, empty when all went as it expected.
std::string as_player(const std::function<std::string()>& body) {
    // The child has its own memory, so its findings come back as text through this pipe and its
    // exit code tells whether the text was sent whole.
    int report[2];
    if (pipe(report) != 0)
        return "no pipe";
    ChildProcess player([&] {
        close(report[0]);
        const passwd* nobody = getpwnam("nobody");
        // The group has to change first: once setuid has given up root, the process may no longer
        // change its group.
        if (geteuid() == 0 &&
            (!nobody || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0))
            return 4;
        ScopedLogCapture quiet;
        const std::string said = body();
        return write(report[1], said.data(), said.size()) == static_cast<ssize_t>(said.size()) ? 0
                                                                                               : 5;
    });
    // The parent's copy of the write end must go too, or the read loop below would never see the
    // end of the data.
    close(report[1]);
    std::string said;
    char buffer[512];
    // Reading comes before waiting: a child whose report filled the pipe would block in write, and
    // a parent already waiting for it would never drain it.
    for (ssize_t got; (got = read(report[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<size_t>(got));
    close(report[0]);
    const std::optional<int> status = player.wait();
    // A crash or a nonzero exit is added to the text, so a child that died before reporting
    // anything cannot pass for one whose expectations held.
    if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0)
        return said + " (the player's process failed with status " +
               std::to_string(status.value_or(-1)) + ")";
    return said;
}

// Gives the tree to the player the child runs as.
void hand_to_player(const fs::path& root) {
    const passwd* nobody = getpwnam("nobody");
    // Without root the child stays the same user, who already owns the tree.
    if (geteuid() != 0 || !nobody)
        return;
    // The iterator below visits what lies inside the root but not the root itself, so it is handed
    // over separately.
    ASSERT_EQ(chown(root.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
        ASSERT_EQ(chown(entry.path().c_str(), nobody->pw_uid, nobody->pw_gid), 0);
}

struct DiskState {
    const char* name;
    // Puts the data directory (holding a store with laps = 3) in the state, as the player;
    // returns what clears it again.
    std::function<std::function<void()>(const fs::path& data_dir)> make;
    const char* reason;
    // Whether the saved laps can still be read while saving is off.
    bool readable;
};

// GoogleTest calls this to show the parameter; without it, a failure would print the struct as raw
// bytes.
void PrintTo(const DiskState& state, std::ostream* out) {
    *out << state.name;
}

class RetryingPrefsStoreTest : public SqlitePrefsStoreTest,
                               public ::testing::WithParamInterface<DiskState> {};

// The parent writes laps = 3 and hands the tree over; the child brings about the state, plays
// through it and clears it; the parent then opens the same directory with a plain store to see
// what reached the disk.
TEST_P(RetryingPrefsStoreTest, PlaysOnWhatCanBeReadAndSavesItAllOnceTheDiskLets) {
    const DiskState& state = GetParam();
    const fs::path data_dir = dir_.path() / "data";
    // The store is a temporary, destroyed at the end of this statement, so it is gone before the
    // child touches the file.
    SqlitePrefsStore(data_dir).set_int("laps", 3);
    hand_to_player(dir_.path());

    const std::string said = as_player([&]() -> std::string {
        std::string wrong;
        // Failures are gathered as text because a GoogleTest expectation failing in the child
        // would not be counted in the parent.
        auto expect = [&](bool holds, const std::string& what) {
            if (!holds)
                wrong += what + "; ";
        };
        // The state has to exist before the store is constructed, since the test is about a start
        // that already finds the disk unusable.
        std::function<void()> clear = state.make(data_dir);
        RetryingPrefsStore store(data_dir, kShortWait);
        expect(!store.saving(), "the store opened");
        expect(store.save_problem().starts_with("Progress cannot be saved: ") &&
                   store.save_problem().find(state.reason) != std::string::npos,
               "the notice is \"" + store.save_problem() + "\"");
        expect(store.get_int("laps") == (state.readable ? 3 : 0),
               "laps read as " + std::to_string(store.get_int("laps")));
        store.set_int("level", 4);
        store.set_float("score", 1.5f);
        expect(!store.saving() && !store.save_problem().empty(), "saving while still stuck");
        expect(store.get_int("level") == 4 && store.get_float("score") == 1.5f,
               "a value set meanwhile is not kept");
        clear();
        // Clearing the state alone is not expected to change anything; this set is what gives the
        // store its occasion to try again.
        store.set_int("car", 2);
        expect(store.saving(), "saving did not come back: " + store.save_problem());
        expect(store.save_problem().empty(), "the notice stays: " + store.save_problem());
        return wrong;
    });
    EXPECT_EQ(said, "");

    // This store has only the file to go by, so level and score prove that values set while stuck
    // were written later. Laps must still be 3 even in the states where the child read 0: the old
    // store was taken up again, not replaced.
    SqlitePrefsStore saved(data_dir);
    EXPECT_EQ(saved.get_int("level"), 4);
    EXPECT_EQ(saved.get_float("score"), 1.5f);
    EXPECT_EQ(saved.get_int("car"), 2);
    EXPECT_EQ(saved.get_int("laps"), 3);
}

INSTANTIATE_TEST_SUITE_P(
    States, RetryingPrefsStoreTest,
    ::testing::Values(
        DiskState{"ReadOnlyStoreFile",
                  [](const fs::path& dir) -> std::function<void()> {
                      const fs::path file = dir / SqlitePrefsStore::kFileName;
                      fs::permissions(file, fs::perms::owner_read);
                      return [file] { fs::permissions(file, fs::perms::owner_all); };
                  },
                  "it can only be opened read-only", true},
        DiskState{"ReadOnlyDataDirectory",
                  [](const fs::path& dir) -> std::function<void()> {
                      // Read and search permission still let the store file be found and opened,
                      // but without write permission no file can be created beside it.
                      fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
                      return [dir] { fs::permissions(dir, fs::perms::owner_all); };
                  },
                  "Permission denied", true},
        DiskState{"DataDirectoryIsAFile",
                  [](const fs::path& dir) -> std::function<void()> {
                      // The real directory is kept next to its old place, so that clearing the
                      // state brings back the store with its laps.
                      const fs::path moved = dir.parent_path() / "moved";
                      fs::rename(dir, moved);
                      write_file(dir, "not a directory");
                      return [dir, moved] {
                          // The file has to go first, as a directory cannot be renamed onto a
                          // regular file.
                          fs::remove(dir);
                          fs::rename(moved, dir);
                      };
                  },
                  "Not a directory", false},
        // A WAL writer blocks writers only: what is saved still reads.
        DiskState{"WriteLockedByAnotherProcess",
                  [](const fs::path& dir) -> std::function<void()> {
                      // SQLite locks work between connections, so a second one in this process
                      // will do. The returned function shares its ownership, which keeps the
                      // connection open, and the lock held, until the COMMIT.
                      auto other = std::make_shared<RawDatabase>(dir / SqlitePrefsStore::kFileName);
                      other->exec("BEGIN IMMEDIATE");
                      return [other] { other->exec("COMMIT"); };
                  },
                  "locked", true},
        // A rollback-journal lock blocks readers too.
        DiskState{"ExclusivelyLockedByAnotherProcess",
                  [](const fs::path& dir) -> std::function<void()> {
                      auto other = std::make_shared<RawDatabase>(dir / SqlitePrefsStore::kFileName);
                      // In WAL mode an exclusive transaction would still let readers in, so the
                      // journal mode changes first; SQLite does not allow that change inside a
                      // transaction.
                      other->exec("PRAGMA journal_mode = DELETE");
                      other->exec("BEGIN EXCLUSIVE");
                      return [other] { other->exec("COMMIT"); };
                  },
                  "locked", false},
        // The process may write no byte more to any file, as on a full disk.
        DiskState{"FullDisk",
                  [](const fs::path&) -> std::function<void()> {
                      // Going over the file size limit raises this signal, which would end the
                      // process; ignored, it leaves the write to fail with an error the store can
                      // handle.
                      signal(SIGXFSZ, SIG_IGN);
                      // Only the soft limit drops to 0. The hard one stays unlimited because a
                      // process without privileges may raise its soft limit again, but not its
                      // hard one.
                      const rlimit full{.rlim_cur = 0, .rlim_max = RLIM_INFINITY};
                      setrlimit(RLIMIT_FSIZE, &full);
                      return [] {
                          const rlimit free{.rlim_cur = RLIM_INFINITY, .rlim_max = RLIM_INFINITY};
                          setrlimit(RLIMIT_FSIZE, &free);
                      };
                  },
                  "", true}),
    [](const ::testing::TestParamInfo<DiskState>& info) { return info.param.name; });

TEST(RetryingPrefsStoreNoDirectoryTest, PlaysInMemoryAndSaysWhy) {
    ScopedLogCapture log;
    RetryingPrefsStore store({}, kShortWait, "there is no data directory");
    EXPECT_EQ(store.save_problem(), "Progress cannot be saved: there is no data directory");
    store.set_int("level", 2);
    EXPECT_EQ(store.get_int("level"), 2);
    EXPECT_FALSE(store.saving());
    // One line covers the whole run: the later set, which cannot be saved either, must not add
    // another.
    ASSERT_EQ(log.sink().lines().size(), 1u);
    EXPECT_EQ(log.sink().lines()[0].level, LogLevel::kError);
}

// The counterpart to the stuck states: with a working disk the wrapper must show the saved value
// and leave both the notice and the log empty.
TEST_F(SqlitePrefsStoreTest, ASoundStoreIsUsedAsItIsAndSaysNothing) {
    SqlitePrefsStore(dir_.path()).set_int("laps", 3);
    ScopedLogCapture log;
    RetryingPrefsStore store(dir_.path());
    EXPECT_TRUE(store.saving());
    EXPECT_EQ(store.get_int("laps"), 3);
    EXPECT_EQ(store.save_problem(), "");
    EXPECT_TRUE(log.sink().lines().empty()) << log_text(log.sink());
}

}  // namespace
}  // namespace lakerace
