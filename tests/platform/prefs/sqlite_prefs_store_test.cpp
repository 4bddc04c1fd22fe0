// The SQLite store's own duties: opening and its errors, surviving a killed process, setting a
// damaged file aside, failed writes, and sharing one file between instances and processes.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/prefs_open_error.h"
#include "platform/prefs/sqlite_prefs_store.h"
#include "support/child_process.h"
#include "support/test_files.h"

namespace lakerace {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

constexpr milliseconds kNoWaiting{0};

std::string garbage(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random());
    }
    return bytes;
}

bool logged_line_with(const CapturingSink& sink, std::initializer_list<std::string> parts) {
    for (const LogLine& line : sink.lines()) {
        bool all = true;
        for (const std::string& part : parts) {
            all = all && line.text.find(part) != std::string::npos;
        }
        if (all) {
            return true;
        }
    }
    return false;
}

std::string log_text(const CapturingSink& sink) {
    std::string text;
    for (const LogLine& line : sink.lines()) {
        text += line.text + "\n";
    }
    return text;
}

// A raw connection, for arranging files and locks the store itself would never make.
class RawDatabase {
  public:
    explicit RawDatabase(const fs::path& path) {
        if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
            throw std::runtime_error("cannot open " + path.string());
        }
    }
    ~RawDatabase() { sqlite3_close(db_); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    void exec(const std::string& sql) {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            std::string text = message ? message : "unknown error";
            sqlite3_free(message);
            throw std::runtime_error(sql + ": " + text);
        }
    }

    // Leaves the WAL in place when the connection closes, as a crash would.
    void keep_wal_on_close() {
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }

  private:
    sqlite3* db_ = nullptr;
};

class SqlitePrefsStoreTest : public ::testing::Test {
  protected:
    fs::path db_path() const { return dir_.path() / SqlitePrefsStore::kFileName; }

    std::vector<fs::path> aside_files() const {
        std::vector<fs::path> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir_.path())) {
            if (entry.path().filename().string().starts_with("prefs.sqlite3.corrupt-")) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    // The name the store set the database aside under; its companions carry it plus a suffix.
    std::optional<std::string> aside_base() const {
        std::optional<std::string> base;
        for (const fs::path& path : aside_files()) {
            std::string name = path.string();
            for (std::string_view suffix : {"-wal", "-shm", "-journal"}) {
                if (name.ends_with(suffix)) {
                    name.resize(name.size() - suffix.size());
                }
            }
            EXPECT_TRUE(!base || *base == name) << "set aside under two names";
            base = name;
        }
        return base;
    }

    TempDir dir_;
};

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
                                        write_file(root / "blocker", "x");
                                        const fs::path dir = root / "blocker" / "lakerace";
                                        return std::pair(dir, dir);
                                    },
                                    "Not a directory"},
                      OpenErrorCase{"DirectoryIsARegularFile",
                                    [](const fs::path& root) {
                                        write_file(root / "lakerace", "x");
                                        return std::pair(root / "lakerace", root / "lakerace");
                                    },
                                    "Not a directory"}),
    [](const ::testing::TestParamInfo<OpenErrorCase>& info) { return info.param.name; });

// What opening the store in `data_dir` throws, tried as an unprivileged user: as "nobody" when
// the tests run as root, who may write anywhere. Empty when it opened.
std::string open_error_without_privileges(const fs::path& data_dir) {
    int message[2];
    if (pipe(message) != 0) {
        return "no pipe";
    }
    ChildProcess opener([&] {
        close(message[0]);
        const passwd* nobody = getpwnam("nobody");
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
        return write(message[1], what.data(), what.size()) == static_cast<ssize_t>(what.size()) ? 0
                                                                                                : 5;
    });
    close(message[1]);
    std::string what;
    char buffer[512];
    for (ssize_t got; (got = read(message[0], buffer, sizeof buffer)) > 0;) {
        what.append(buffer, static_cast<size_t>(got));
    }
    close(message[0]);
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

TEST_P(SqlitePrefsStorePermissionTest, SaysWhatCannotBeWrittenAndTouchesNothing) {
    const PermissionCase& c = GetParam();
    const fs::path data_dir = dir_.path() / "data";
    const fs::path file = data_dir / SqlitePrefsStore::kFileName;
    if (c.store_inside) {
        SqlitePrefsStore(data_dir).set_int("laps", 3);
    } else {
        fs::create_directory(data_dir);
    }
    const std::string bytes = c.store_inside ? read_file(file) : std::string();
    fs::permissions(dir_.path(), fs::perms::all);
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
    EXPECT_EQ(what.find("cannot read"), std::string::npos) << what;
    EXPECT_EQ(what.find('\n'), std::string::npos) << what;

    fs::permissions(data_dir, fs::perms::owner_all);
    EXPECT_TRUE(aside_files().empty());
    for (const fs::directory_entry& entry : fs::directory_iterator(data_dir)) {
        EXPECT_FALSE(entry.path().filename().string().starts_with("prefs.sqlite3.corrupt-"));
    }
    if (c.store_inside) {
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
    SqlitePrefsStore(dir_.path()).set_int("laps", 3);
    {
        // A rollback-journal lock blocks readers too, unlike a WAL writer.
        RawDatabase other(db_path());
        other.exec("PRAGMA journal_mode = DELETE");
        other.exec("BEGIN EXCLUSIVE");
        const std::string locked_bytes = read_file(db_path());
        ScopedLogCapture log;
        try {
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

TEST_F(SqlitePrefsStoreTest, AcknowledgedWritesSurviveSigkill) {
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    ChildProcess writer([&] {
        close(acks[0]);
        SqlitePrefsStore store(dir_.path());
        for (std::int32_t i = 0;; ++i) {
            store.set_int("key-" + std::to_string(i), i);
            store.set_float("counter", static_cast<float>(i));
            if (write(acks[1], &i, sizeof i) != sizeof i) {
                return 1;
            }
        }
    });
    ASSERT_TRUE(writer.started());
    close(acks[1]);

    // Kill it while it is writing, then take every ack it managed to send before dying.
    constexpr int kAcksBeforeKill = 120;
    std::int32_t last_ack = -1;
    std::int32_t ack = 0;
    for (int n = 0; n < kAcksBeforeKill && read(acks[0], &ack, sizeof ack) == sizeof ack; ++n) {
        last_ack = ack;
    }
    writer.kill_hard();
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
    EXPECT_LE(store.get_float("counter"), static_cast<float>(last_ack + 1));
    EXPECT_TRUE(aside_files().empty());
    EXPECT_TRUE(log.sink().lines().empty()) << log_text(log.sink());
}

std::string filler_key(int i) {
    return "a-key-long-enough-to-fill-pages-" + std::string(60, 'x') + std::to_string(i);
}

// A real prefs database with enough keys to span several pages.
std::string real_database_bytes(const fs::path& dir) {
    {
        SqlitePrefsStore store(dir);
        for (int i = 0; i < 300; ++i) {
            store.set_int(filler_key(i), i);
        }
    }
    return read_file(dir / "prefs.sqlite3");
}

// The damaged files to leave beside the store, by suffix ("" for prefs.sqlite3 itself).
using Files = std::vector<std::pair<std::string, std::string>>;

// A directory in the file's place is written as one holding a file of this name.
constexpr const char* kInsideDirectory = "/inside";

struct DamagedFiles {
    const char* name;
    Files (*make)(const fs::path& scratch);
};

// A database made with `sql` on a raw connection, as its bytes.
std::string database_made_with(const fs::path& scratch, std::initializer_list<const char*> sql) {
    const fs::path path = scratch / "made.sqlite3";
    {
        RawDatabase raw(path);
        for (const char* statement : sql) {
            raw.exec(statement);
        }
    }
    return read_file(path);
}

void PrintTo(const DamagedFiles& c, std::ostream* out) {
    *out << c.name;
}

class SqlitePrefsStoreDamageTest : public SqlitePrefsStoreTest,
                                   public ::testing::WithParamInterface<DamagedFiles> {};

TEST_P(SqlitePrefsStoreDamageTest, SetsTheFilesAsideAndStartsEmpty) {
    TempDir scratch;
    const Files originals = GetParam().make(scratch.path());
    for (const auto& [suffix, bytes] : originals) {
        fs::create_directories(fs::path(db_path().string() + suffix).parent_path());
        write_file(db_path().string() + suffix, bytes);
    }

    {
        ScopedLogCapture log;
        SqlitePrefsStore store(dir_.path());
        EXPECT_FALSE(store.has_key(filler_key(0)));
        store.set_int("laps", 5);

        const std::optional<std::string> aside = aside_base();
        ASSERT_TRUE(aside) << "nothing was set aside";
        size_t top_level_files = 0;
        for (const auto& [suffix, bytes] : originals) {
            const fs::path moved = *aside + suffix;
            ASSERT_TRUE(fs::exists(moved)) << moved;
            EXPECT_TRUE(read_file(moved) == bytes) << moved << " does not hold the original bytes";
            top_level_files += suffix.find('/') == std::string::npos ? 1 : 0;
        }
        EXPECT_EQ(aside_files().size(), std::max<size_t>(top_level_files, 1))
            << "set aside more files than were found";
        ASSERT_EQ(log.sink().lines().size(), 1u) << log_text(log.sink());
        EXPECT_TRUE(
            logged_line_with(log.sink(), {"'" + db_path().string() + "'", "'" + *aside + "'"}))
            << log_text(log.sink());
        EXPECT_EQ(log.sink().lines().front().text.find('\n'), std::string::npos);
    }

    ScopedLogCapture log;
    const size_t aside_count = aside_files().size();
    SqlitePrefsStore reopened(dir_.path());
    EXPECT_EQ(reopened.get_int("laps"), 5);
    EXPECT_EQ(aside_files().size(), aside_count) << "the fresh file was set aside too";
    EXPECT_TRUE(log.sink().lines().empty()) << log_text(log.sink());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SqlitePrefsStoreDamageTest,
    ::testing::Values(
        DamagedFiles{"RandomGarbage",
                     [](const fs::path&) {
                         return Files{{"", garbage(8192, 1)}};
                     }},
        DamagedFiles{"GarbageWithLeftoverWalAndShm",
                     [](const fs::path&) {
                         return Files{{"", garbage(8192, 2)},
                                      {"-wal", garbage(4096, 3)},
                                      {"-shm", garbage(32768, 4)}};
                     }},
        DamagedFiles{"ShortText",
                     [](const fs::path&) {
                         return Files{{"", "not a database\n"}};
                     }},
        DamagedFiles{"TruncatedDatabase",
                     [](const fs::path& scratch) {
                         const std::string bytes = real_database_bytes(scratch);
                         return Files{{"", bytes.substr(0, bytes.size() / 2)}};
                     }},
        DamagedFiles{"TruncatedDatabaseWithCommittedWal",
                     [](const fs::path& scratch) {
                         // Closing a connection would fold this WAL into the cut-off file,
                         // changing it before it is set aside.
                         const std::string bytes = real_database_bytes(scratch);
                         const fs::path path = scratch / "prefs.sqlite3";
                         {
                             RawDatabase raw(path);
                             raw.exec("PRAGMA wal_autocheckpoint = 0");
                             raw.exec("UPDATE prefs SET value = value + 1");
                             raw.keep_wal_on_close();
                         }
                         return Files{{"", bytes.substr(0, bytes.size() / 2)},
                                      {"-wal", read_file(path.string() + "-wal")}};
                     }},
        DamagedFiles{"DatabaseCutInsideItsHeader",
                     [](const fs::path& scratch) {
                         return Files{{"", real_database_bytes(scratch).substr(0, 60)}};
                     }},
        DamagedFiles{"DatabaseWithSmashedPages",
                     [](const fs::path& scratch) {
                         std::string bytes = real_database_bytes(scratch);
                         const std::string noise = garbage(bytes.size() - 4096, 5);
                         bytes.replace(4096, noise.size(), noise);
                         return Files{{"", bytes}};
                     }},
        DamagedFiles{"ForeignPrefsTable",
                     [](const fs::path& scratch) {
                         {
                             RawDatabase other(scratch / "other.sqlite3");
                             other.exec("CREATE TABLE prefs (name TEXT, setting BLOB)");
                             other.exec("INSERT INTO prefs VALUES ('laps', 3)");
                         }
                         return Files{{"", read_file(scratch / "other.sqlite3")}};
                     }},
        DamagedFiles{"DirectoryInItsPlace",
                     [](const fs::path&) {
                         return Files{{kInsideDirectory, "a file inside"}};
                     }},
        DamagedFiles{"PrefsIsAView",
                     [](const fs::path& scratch) {
                         return Files{{"", database_made_with(
                                               scratch, {"CREATE TABLE t (key, type, value)",
                                                         "CREATE VIEW PREFS AS SELECT * FROM t"})}};
                     }},
        DamagedFiles{"PrefsTableWithoutAPrimaryKey",
                     [](const fs::path& scratch) {
                         return Files{
                             {"", database_made_with(scratch, {"CREATE TABLE prefs (key TEXT, type "
                                                               "TEXT, value ANY) STRICT"})}};
                     }},
        DamagedFiles{"PrefsTableWhoseCheckTurnsIntsDown",
                     [](const fs::path& scratch) {
                         return Files{{"", database_made_with(
                                               scratch, {"CREATE TABLE prefs (key TEXT PRIMARY "
                                                         "KEY, type TEXT, value ANY "
                                                         "CHECK(typeof(value) = 'real'))"})}};
                     }},
        DamagedFiles{"PrefsTableWithATriggerTurningUpdatesDown",
                     [](const fs::path& scratch) {
                         return Files{
                             {"", database_made_with(
                                      scratch, {"CREATE TABLE prefs (key TEXT PRIMARY KEY, type "
                                                "TEXT, value ANY)",
                                                "CREATE TRIGGER frozen BEFORE UPDATE ON prefs "
                                                "BEGIN SELECT RAISE(ABORT, 'frozen'); END"})}};
                     }},
        DamagedFiles{"WalWithoutItsDatabase",
                     [](const fs::path&) {
                         return Files{{"-wal", garbage(4096, 6)}, {"-shm", garbage(32768, 7)}};
                     }}),
    [](const ::testing::TestParamInfo<DamagedFiles>& info) { return info.param.name; });

TEST_F(SqlitePrefsStoreTest, AFirstSaveCutByPowerLossIsRolledBackNotSetAside) {
    // The state a power cut can leave while the first save is written: the new file's first
    // page without its first sector, beside the synced rollback journal of that save.
    TempDir scratch;
    const fs::path made = scratch.path() / SqlitePrefsStore::kFileName;
    {
        RawDatabase raw(made);
        raw.exec("PRAGMA journal_mode = DELETE");
        // A tiny cache makes SQLite write pages into the file before the commit.
        raw.exec("PRAGMA cache_size = 2");
        raw.exec("BEGIN");
        raw.exec("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT, value ANY)");
        for (int i = 0; i < 200; ++i) {
            raw.exec("INSERT INTO prefs VALUES ('" + filler_key(i) + "', 'int', 1)");
        }
        std::string cut = read_file(made);
        ASSERT_GT(cut.size(), 512u) << "no page reached the file before the commit";
        cut.replace(0, 512, 512, '\0');
        write_file(db_path(), cut);
        fs::copy_file(made.string() + "-journal", db_path().string() + "-journal");
        raw.exec("ROLLBACK");
    }

    ScopedLogCapture log;
    {
        SqlitePrefsStore store(dir_.path());
        EXPECT_FALSE(store.has_key(filler_key(0))) << "the save was never committed";
        store.set_int("laps", 2);
    }
    EXPECT_TRUE(aside_files().empty());
    EXPECT_FALSE(fs::exists(db_path().string() + "-journal"));
    EXPECT_TRUE(log.sink().lines().empty()) << log_text(log.sink());
    EXPECT_EQ(SqlitePrefsStore(dir_.path()).get_int("laps"), 2);
}

std::string utc_stamp(std::time_t when) {
    std::tm utc{};
    gmtime_r(&when, &utc);
    char text[32];
    return std::string(text, std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc));
}

TEST_F(SqlitePrefsStoreTest, NeverOverwritesAnEarlierAsideFile) {
    // Earlier aside files under every name the store could pick in the next few seconds.
    const std::time_t now = std::time(nullptr);
    std::vector<fs::path> earlier;
    for (std::time_t second = now; second < now + 5; ++second) {
        earlier.push_back(db_path().string() + ".corrupt-" + utc_stamp(second));
        write_file(earlier.back(), "earlier " + earlier.back().string());
    }
    const std::string bytes = garbage(4096, 8);
    write_file(db_path(), bytes);

    ScopedLogCapture log;
    SqlitePrefsStore store(dir_.path());

    for (const fs::path& path : earlier) {
        EXPECT_EQ(read_file(path), "earlier " + path.string());
    }
    std::optional<fs::path> moved;
    for (const fs::path& path : aside_files()) {
        if (read_file(path) == bytes) {
            moved = path;
        }
    }
    ASSERT_TRUE(moved) << "the damaged file is gone";
    bool suffixed = false;
    for (const fs::path& path : earlier) {
        suffixed = suffixed || moved->string().starts_with(path.string() + "-");
    }
    EXPECT_TRUE(suffixed) << *moved;
    EXPECT_TRUE(logged_line_with(log.sink(), {"'" + moved->string() + "'"}))
        << log_text(log.sink());
}

struct BadRow {
    const char* key;     // as the log names it
    const char* values;  // the row as SQL literals
};

TEST_F(SqlitePrefsStoreTest, InvalidSavedValuesAreSkippedAndTheRestLoads) {
    // Same columns as ours but none of the checks, as an older or hand-made file might have.
    const std::vector<BadRow> bad_rows = {
        {"too-big", "'too-big', 'int', 4294967296"},
        {"as-text", "'as-text', 'int', 'seven'"},
        {"as-real", "'as-real', 'int', 2.5"},
        {"int-null", "'int-null', 'int', NULL"},
        {"unknown-type", "'unknown-type', 'bool', 1"},
        {"no-type", "'no-type', NULL, 1"},
        {"float-as-text", "'float-as-text', 'float', 'fast'"},
        {"beyond-float", "'beyond-float', 'float', 1e300"},
        {"77", "77, 'int', 1"},
    };
    {
        RawDatabase raw(db_path());
        raw.exec("CREATE TABLE prefs (key PRIMARY KEY, type TEXT, value)");
        raw.exec("INSERT INTO prefs VALUES ('laps', 'int', 5), ('volume', 'float', 0.5)");
        for (const BadRow& row : bad_rows) {
            raw.exec(std::string("INSERT INTO prefs VALUES (") + row.values + ")");
        }
    }

    ScopedLogCapture log;
    {
        SqlitePrefsStore store(dir_.path());
        EXPECT_EQ(store.get_int("laps"), 5);
        EXPECT_EQ(store.get_float("volume"), 0.5f);
        for (const BadRow& row : bad_rows) {
            EXPECT_FALSE(store.has_key(row.key)) << row.key;
            EXPECT_TRUE(logged_line_with(log.sink(),
                                         {std::string("'") + row.key + "'", db_path().string()}))
                << row.key << " skipped without a word:\n"
                << log_text(log.sink());
        }
        EXPECT_TRUE(aside_files().empty());
        store.set_int("too-big", 1);
    }
    EXPECT_EQ(SqlitePrefsStore(dir_.path()).get_int("too-big"), 1);
}

TEST_F(SqlitePrefsStoreTest, FailedWritesAreReportedAndSavedWithTheNextWriteThatWorks) {
    SqlitePrefsStore store(dir_.path(), kNoWaiting);
    store.set_int("laps", 3);
    EXPECT_EQ(store.save_problem(), "");
    {
        RawDatabase other(db_path());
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
    store.set_int("level", 2);
    EXPECT_EQ(store.save_problem(), "");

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
        second.set_float("shared", 2.5f);
        // Each instance reads from what it loaded and wrote itself.
        EXPECT_FALSE(first.has_key("second"));
        EXPECT_EQ(first.get_float("shared"), 1.5f);
    }
    SqlitePrefsStore reopened(dir_.path());
    EXPECT_EQ(reopened.get_int("first"), 1);
    EXPECT_EQ(reopened.get_int("second"), 2);
    EXPECT_EQ(reopened.get_float("shared"), 2.5f);
    EXPECT_TRUE(log.sink().lines().empty()) << log_text(log.sink());
}

TEST_F(SqlitePrefsStoreTest, TwoProcessesWritingAtOnceLoseNothing) {
    constexpr int kWritesEach = 150;
    auto writer = [&](std::string prefix) {
        return [this, prefix] {
            ScopedLogCapture log;
            SqlitePrefsStore store(dir_.path());
            for (int i = 0; i < kWritesEach; ++i) {
                store.set_int(prefix + std::to_string(i), i);
                store.set_int("last-writer", prefix == "a-" ? 1 : 2);
            }
            return log.sink().lines().empty() ? 0 : 1;
        };
    };
    ChildProcess a(writer("a-"));
    ChildProcess b(writer("b-"));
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
    EXPECT_TRUE(store.get_int("last-writer") == 1 || store.get_int("last-writer") == 2);
    EXPECT_TRUE(aside_files().empty());
    EXPECT_TRUE(log.sink().lines().empty()) << log_text(log.sink());
}

struct DataDirCase {
    const char* name;
    const char* xdg_data_home;  // nullptr: unset
    const char* home;
    const char* expected;  // nullptr: no directory can be found
};

void PrintTo(const DataDirCase& c, std::ostream* out) {
    *out << c.name;
}

class DefaultDataDirTest : public ::testing::TestWithParam<DataDirCase> {
  protected:
    DefaultDataDirTest() : saved_xdg_(saved("XDG_DATA_HOME")), saved_home_(saved("HOME")) {}
    ~DefaultDataDirTest() override {
        restore("XDG_DATA_HOME", saved_xdg_);
        restore("HOME", saved_home_);
    }

    static void restore(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

  private:
    static std::optional<std::string> saved(const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }

    std::optional<std::string> saved_xdg_;
    std::optional<std::string> saved_home_;
};

TEST_P(DefaultDataDirTest, FollowsTheEnvironment) {
    const DataDirCase& c = GetParam();
    restore("XDG_DATA_HOME",
            c.xdg_data_home ? std::optional<std::string>(c.xdg_data_home) : std::nullopt);
    restore("HOME", c.home ? std::optional<std::string>(c.home) : std::nullopt);
    if (c.expected) {
        EXPECT_EQ(SqlitePrefsStore::default_data_dir(), fs::path(c.expected));
    } else {
        EXPECT_THROW(SqlitePrefsStore::default_data_dir(), PrefsOpenError);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultDataDirTest,
    ::testing::Values(
        DataDirCase{"XdgWins", "/srv/data", "/home/kim", "/srv/data/lakerace"},
        DataDirCase{"HomeWithoutXdg", nullptr, "/home/kim", "/home/kim/.local/share/lakerace"},
        DataDirCase{"EmptyXdgIsIgnored", "", "/home/kim", "/home/kim/.local/share/lakerace"},
        DataDirCase{"RelativeXdgIsIgnored", "data", "/home/kim", "/home/kim/.local/share/lakerace"},
        DataDirCase{"NeitherSet", nullptr, nullptr, nullptr},
        DataDirCase{"EmptyHomeAndNoXdg", nullptr, "", nullptr}),
    [](const ::testing::TestParamInfo<DataDirCase>& info) { return info.param.name; });

}  // namespace
}  // namespace lakerace
