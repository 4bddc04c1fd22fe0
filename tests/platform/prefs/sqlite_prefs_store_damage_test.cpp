// Whatever stands where the store's file belongs and cannot serve as one is set aside, with
// exactly the files found beside it, and the game starts on an empty store; what can serve is
// kept, down to the rows that can be read. A table that turns a save down is reported at once
// and set aside at the next start, with what it held and the refused saves in a new file.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/sqlite_prefs_store.h"
#include "sqlite_store_fixture.h"
#include "support/test_files.h"

namespace lakerace {
namespace {

using namespace prefs_testing;

// The damaged files to leave beside the store, by suffix ("" for prefs.sqlite3 itself).
using Files = std::vector<std::pair<std::string, std::string>>;

// A directory in the file's place is written as one holding a file of this name.
constexpr const char* kInsideDirectory = "/inside";

// `make` returns what to plant rather than planting it, so databases can be built in the scratch
// directory and the store's own directory receives nothing but the finished bytes.
struct DamagedFiles {
    const char* name;
    Files (*make)(const fs::path& scratch);
};

// A database made with `sql` on a raw connection, as its bytes.
std::string database_made_with(const fs::path& scratch, std::initializer_list<const char*> sql) {
    const fs::path path = scratch / "made.sqlite3";
    {
        // The inner scope closes the connection before the file is read, so the bytes are those of
        // a finished database.
        RawDatabase raw(path);
        for (const char* statement : sql) {
            raw.exec(statement);
        }
    }
    return read_file(path);
}

// Names the case in GoogleTest's output, which would otherwise show the two pointers as bytes.
void PrintTo(const DamagedFiles& c, std::ostream* out) {
    *out << c.name;
}

class SqlitePrefsStoreDamageTest : public SqlitePrefsStoreTest,
                                   public ::testing::WithParamInterface<DamagedFiles> {};

// Plants the files, opens a store on them and compares what was moved byte for byte with what was
// planted. A second opening then shows that the replacement is an ordinary store which is left
// where it is.
TEST_P(SqlitePrefsStoreDamageTest, SetsTheFilesAsideAndStartsEmpty) {
    TempDir scratch;
    const Files originals = GetParam().make(scratch.path());
    for (const auto& [suffix, bytes] : originals) {
        // For a suffix such as "-wal" the parent is the store's directory itself. For "/inside" it
        // is the path of the database file, which thereby becomes a directory.
        fs::create_directories(fs::path(db_path().string() + suffix).parent_path());
        write_file(db_path().string() + suffix, bytes);
    }

    {
        ScopedLogCapture log;
        SqlitePrefsStore store(dir_.path());
        EXPECT_FALSE(store.has_key(filler_key(0)));
        // Saving must work at once on the replacement; the value is looked for again after the
        // reopening below.
        store.set_int("laps", 5);

        const std::optional<std::string> aside = aside_base();
        ASSERT_TRUE(aside) << "nothing was set aside";
        size_t top_level_files = 0;
        for (const auto& [suffix, bytes] : originals) {
            // Each companion keeps its suffix behind the new base name, so a moved WAL still
            // belongs to its moved database by SQLite's naming.
            const fs::path moved = *aside + suffix;
            ASSERT_TRUE(fs::exists(moved)) << moved;
            // Compared inside EXPECT_TRUE so that a mismatch does not print kilobytes of binary
            // data.
            EXPECT_TRUE(read_file(moved) == bytes) << moved << " does not hold the original bytes";
            // Files inside a directory are not entries of their own. Garbage with its WAL and shm
            // counts 3; the directory case counts 0 here and is raised to 1 below, for the
            // directory itself.
            top_level_files += suffix.find('/') == std::string::npos ? 1 : 0;
        }
        EXPECT_EQ(aside_files().size(), std::max<size_t>(top_level_files, 1))
            << "set aside more files than were found";
        // One line for the whole incident, even when three files were moved. It has to name both
        // the old and the new path.
        ASSERT_EQ(log.sink().lines().size(), 1u) << log_text(log.sink());
        EXPECT_TRUE(
            logged_line_with(log.sink(), {"'" + db_path().string() + "'", "'" + *aside + "'"}))
            << log_text(log.sink());
        EXPECT_EQ(log.sink().lines().front().text.find('\n'), std::string::npos);
    }

    ScopedLogCapture log;
    // Taken before the reopening, so that a replacement wrongly set aside would show as a larger
    // count.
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
                         // The first half keeps the header, so the file still presents itself as a
                         // database while the pages behind the cut are gone.
                         return Files{{"", bytes.substr(0, bytes.size() / 2)}};
                     }},
        DamagedFiles{"TruncatedDatabaseWithCommittedWal",
                     [](const fs::path& scratch) {
                         // Closing a connection would fold this WAL into the cut-off file,
                         // changing it before it is set aside.
                         const std::string bytes = real_database_bytes(scratch);
                         // The scratch copy of the database is opened again for the update.
                         // `bytes` was read earlier and so holds the state before it.
                         const fs::path path = scratch / "prefs.sqlite3";
                         {
                             RawDatabase raw(path);
                             // Automatic checkpoints would move the update into the main file;
                             // with them off it stays in the WAL, which is kept on closing and
                             // read afterwards.
                             raw.exec("PRAGMA wal_autocheckpoint = 0");
                             raw.exec("UPDATE prefs SET value = value + 1");
                             raw.keep_wal_on_close();
                         }
                         return Files{{"", bytes.substr(0, bytes.size() / 2)},
                                      {"-wal", read_file(path.string() + "-wal")}};
                     }},
        DamagedFiles{"DatabaseCutInsideItsHeader",
                     [](const fs::path& scratch) {
                         // SQLite's header is 100 bytes long, so 60 bytes still hold its opening
                         // signature but not all of its fields.
                         return Files{{"", real_database_bytes(scratch).substr(0, 60)}};
                     }},
        DamagedFiles{"DatabaseWithSmashedPages",
                     [](const fs::path& scratch) {
                         std::string bytes = real_database_bytes(scratch);
                         // 4096 is SQLite's default page size: the first page, with header and
                         // schema, stays intact and the noise begins right after it. The noise is
                         // as long as what it replaces, so the file size does not give the damage
                         // away.
                         const std::string noise = garbage(bytes.size() - 4096, 5);
                         bytes.replace(4096, noise.size(), noise);
                         return Files{{"", bytes}};
                     }},
        DamagedFiles{"ForeignPrefsTable",
                     [](const fs::path& scratch) {
                         {
                             RawDatabase other(scratch / "other.sqlite3");
                             // A sound database with a table of the right name, but none of the
                             // columns key, type and value that the store's rows need.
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
                         // SQLite ignores case in names, so PREFS answers to prefs and offers the
                         // right columns. A view can be read but takes no inserts, so reading
                         // alone would not show the trouble.
                         return Files{{"", database_made_with(
                                               scratch, {"CREATE TABLE t (key, type, value)",
                                                         "CREATE VIEW PREFS AS SELECT * FROM t"})}};
                     }},
        DamagedFiles{"PrefsTableWithoutAPrimaryKey",
                     [](const fs::path& scratch) {
                         // The columns fit, but nothing keeps a key unique, so the table itself
                         // would accept two rows for the same setting.
                         return Files{
                             {"", database_made_with(scratch, {"CREATE TABLE prefs (key TEXT, type "
                                                               "TEXT, value ANY) STRICT"})}};
                     }},
        DamagedFiles{"PrefsTableWhoseCheckTurnsIntsDown",
                     [](const fs::path& scratch) {
                         // The check looks at the stored type: 0.5 is a real and goes in, while
                         // the 5 the test saves is an integer and is refused.
                         return Files{{"", database_made_with(
                                               scratch, {"CREATE TABLE prefs (key TEXT PRIMARY "
                                                         "KEY, type TEXT, value ANY "
                                                         "CHECK(typeof(value) = 'real'))"})}};
                     }},
        DamagedFiles{"PrefsTableWithATriggerTurningUpdatesDown",
                     [](const fs::path& scratch) {
                         // Inserting a new key works here; the abort comes only when an existing
                         // row is changed. A trial that did no more than insert would find nothing
                         // wrong.
                         return Files{
                             {"", database_made_with(
                                      scratch, {"CREATE TABLE prefs (key TEXT PRIMARY KEY, type "
                                                "TEXT, value ANY)",
                                                "CREATE TRIGGER frozen BEFORE UPDATE ON prefs "
                                                "BEGIN SELECT RAISE(ABORT, 'frozen'); END"})}};
                     }},
        DamagedFiles{"WalWithoutItsDatabase",
                     [](const fs::path&) {
                         // There is no main file at all, yet both leftovers have to be moved,
                         // which makes two top-level files in the count.
                         return Files{{"-wal", garbage(4096, 6)}, {"-shm", garbage(32768, 7)}};
                     }}),
    [](const ::testing::TestParamInfo<DamagedFiles>& info) { return info.param.name; });

// A journal left beside a database makes SQLite undo the unfinished transaction at the next
// access. The file looks damaged until then, so the store has to give that recovery its chance
// before judging the file.
TEST_F(SqlitePrefsStoreTest, AFirstSaveCutByPowerLossIsRolledBackNotSetAside) {
    // The state a power cut can leave while the first save is written: the new file's first
    // page without its first sector, beside the synced rollback journal of that save.
    TempDir scratch;
    const fs::path made = scratch.path() / SqlitePrefsStore::kFileName;
    {
        RawDatabase raw(made);
        // Rollback journaling produces the separate "-journal" file that is copied further down.
        raw.exec("PRAGMA journal_mode = DELETE");
        // A tiny cache makes SQLite write pages into the file before the commit.
        raw.exec("PRAGMA cache_size = 2");
        raw.exec("BEGIN");
        raw.exec("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT, value ANY)");
        // These rows are meant to outgrow the two-page cache; the assertion on the file size
        // checks that they did.
        for (int i = 0; i < 200; ++i) {
            raw.exec("INSERT INTO prefs VALUES ('" + filler_key(i) + "', 'int', 1)");
        }
        // Both files are copied while the transaction is still open, because ending it would do
        // away with the journal.
        std::string cut = read_file(made);
        ASSERT_GT(cut.size(), 512u) << "no page reached the file before the commit";
        // The first 512 bytes include the whole 100-byte header, so on its own this file is not
        // recognisable as a database.
        cut.replace(0, 512, 512, '\0');
        write_file(db_path(), cut);
        fs::copy_file(made.string() + "-journal", db_path().string() + "-journal");
        // Tidies up the scratch database only; the copies in the store's directory keep the
        // interrupted state.
        raw.exec("ROLLBACK");
    }

    ScopedLogCapture log;
    {
        SqlitePrefsStore store(dir_.path());
        EXPECT_FALSE(store.has_key(filler_key(0))) << "the save was never committed";
        store.set_int("laps", 2);
    }
    EXPECT_TRUE(aside_files().empty());
    // The journal's absence shows that it was dealt with rather than left lying for a later start.
    EXPECT_FALSE(fs::exists(db_path().string() + "-journal"));
    EXPECT_TRUE(log.sink().lines().empty()) << log_text(log.sink());
    EXPECT_EQ(SqlitePrefsStore(dir_.path()).get_int("laps"), 2);
}

// Must give the same text as the stamps in the store's aside names, or the test would block the
// wrong ones. Time 0, for example, becomes 19700101-000000. strftime returns the number of
// characters written, which sets the string's length.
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
        // Each file holds its own path, so one that was overwritten or swapped with another is
        // noticed below.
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
        // The new name cannot be known beforehand, so the moved file is recognised by its
        // contents.
        if (read_file(path) == bytes) {
            moved = path;
        }
    }
    ASSERT_TRUE(moved) << "the damaged file is gone";
    bool suffixed = false;
    for (const fs::path& path : earlier) {
        // With the plain name taken, the store is expected to add a dash and something more to it,
        // so the result begins with one of the blocked names.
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

// Each bad row breaks one rule. 4294967296 is 2^32, one more than 32 bits can hold; 1e300 is far
// above a float's largest value of about 3.4e38; others hold a type that does not match the row's
// label. One unusable row must cost neither the good rows nor the file.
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
        // Columns declared without a type store values as given, so the key 77 stays an integer
        // and 'seven' stays text.
        raw.exec("CREATE TABLE prefs (key PRIMARY KEY, type TEXT, value)");
        raw.exec("INSERT INTO prefs VALUES ('laps', 'int', 5), ('volume', 'float', 0.5)");
        for (const BadRow& row : bad_rows) {
            // The values are spliced in as SQL literals, which lets every row choose its own
            // storage types, NULL included.
            raw.exec(std::string("INSERT INTO prefs VALUES (") + row.values + ")");
        }
    }

    ScopedLogCapture log;
    {
        SqlitePrefsStore store(dir_.path());
        EXPECT_EQ(store.get_int("laps"), 5);
        EXPECT_EQ(store.get_float("volume"), 0.5f);
        for (const BadRow& row : bad_rows) {
            // Skipping is allowed only with a log line that names both the key and the file.
            EXPECT_FALSE(store.has_key(row.key)) << row.key;
            EXPECT_TRUE(logged_line_with(log.sink(),
                                         {std::string("'") + row.key + "'", db_path().string()}))
                << row.key << " skipped without a word:\n"
                << log_text(log.sink());
        }
        EXPECT_TRUE(aside_files().empty());
        // The bad row for this key is still in the table under its primary key, so the save has to
        // replace it instead of failing on the duplicate.
        store.set_int("too-big", 1);
    }
    EXPECT_EQ(SqlitePrefsStore(dir_.path()).get_int("too-big"), 1);
}

}  // namespace
}  // namespace lakerace

namespace lakerace {
namespace {

// Tables that take the store's probe and every key but one, each in its own way.
struct RefusingTable {
    const char* name;
    const char* extra_sql;  // after the table is made; nullptr: none
    const char* table_sql;
};

void PrintTo(const RefusingTable& c, std::ostream* out) {
    *out << c.name;
}

class SqlitePrefsStoreRefusalTest : public SqlitePrefsStoreTest,
                                    public ::testing::WithParamInterface<RefusingTable> {};

// Used where a trigger does the refusing, so that the table definition itself gives no cause for
// complaint.
constexpr const char* kOurTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value ANY)";

// Plays two starts on one file. The first meets the refusal, keeps the value in the game and
// reports it; the second moves the file aside and must carry everything over into a new one.
TEST_P(SqlitePrefsStoreRefusalTest, ARefusedSaveIsReportedAndTheNextStartSavesItInANewFile) {
    {
        RawDatabase raw(db_path());
        raw.exec(GetParam().table_sql);
        if (GetParam().extra_sql)
            raw.exec(GetParam().extra_sql);
        // A value from before the store's first start, written under a key that none of the tables
        // objects to.
        raw.exec("INSERT INTO prefs VALUES ('Score', 'float', 120.5)");
    }
    {
        ScopedLogCapture log;
        SqlitePrefsStore store(dir_.path());
        // Opening must raise no alarm, otherwise the case would test the handling of damaged files
        // instead of a refusal met later.
        EXPECT_TRUE(log.sink().lines().empty())
            << "the probe saw through it: " << log_text(log.sink());
        // This key is accepted, so the problem reported after the next save can come only from the
        // refused one.
        store.set_int("Level", 2);
        EXPECT_EQ(store.save_problem(), "");
        store.set_int("LevelComplete1", 1);
        EXPECT_EQ(store.get_int("LevelComplete1"), 1) << "the win is gone from the game too";
        EXPECT_TRUE(store.save_problem().starts_with("Progress is not being saved: "))
            << "nothing on screen: \"" << store.save_problem() << "\"";
        EXPECT_TRUE(logged_line_with(
            log.sink(), {"could not save 'LevelComplete1'", "the next start moves the file aside"}))
            << log_text(log.sink());
        // This save succeeds, but the earlier value is still not on disk, so the notice has to
        // stay.
        store.set_int("Level", 3);
        EXPECT_FALSE(store.save_problem().empty()) << "a later save hid the refused one";
    }
    ScopedLogCapture log;
    SqlitePrefsStore next(dir_.path());
    EXPECT_EQ(aside_files().size(), 1u);
    EXPECT_TRUE(logged_line_with(
        log.sink(), {"turned down a save last time", "saving what it held in a new one"}))
        << log_text(log.sink());
    // The three values arrive by different routes: the first was refused by the old table, the
    // second was saved there after the refusal, and the third was in the table from the beginning.
    EXPECT_EQ(next.get_int("LevelComplete1"), 1);
    EXPECT_EQ(next.get_int("Level"), 3);
    EXPECT_EQ(next.get_float("Score"), 120.5f);
    EXPECT_FALSE(fs::exists(db_path().string() + ".refused"));
    // The key that was refused must now be accepted, which shows that the old table's check or
    // trigger did not come along into the new file.
    next.set_int("LevelComplete1", 1);
    EXPECT_EQ(next.save_problem(), "");
    EXPECT_EQ(SqlitePrefsStore(dir_.path()).get_int("LevelComplete1"), 1);
}

// The check makes the insert fail with an error. Both triggers let the statement succeed although
// no row remains, so the store cannot rely on SQLite's result alone to know that a value was
// saved.
INSTANTIATE_TEST_SUITE_P(
    Tables, SqlitePrefsStoreRefusalTest,
    ::testing::Values(
        RefusingTable{"CheckOnOneKey", nullptr,
                      "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, "
                      "value ANY, CHECK (key <> 'LevelComplete1'))"},
        // RAISE(IGNORE) drops the row and reports success.
        RefusingTable{"TriggerIgnoringOneKey",
                      "CREATE TRIGGER quiet BEFORE INSERT ON prefs WHEN NEW.key = "
                      "'LevelComplete1' BEGIN SELECT RAISE(IGNORE); END",
                      kOurTable},
        RefusingTable{"TriggerUndoingOneKey",
                      "CREATE TRIGGER undo AFTER INSERT ON prefs WHEN NEW.key = "
                      "'LevelComplete1' BEGIN DELETE FROM prefs WHERE key = NEW.key; END",
                      kOurTable}),
    [](const ::testing::TestParamInfo<RefusingTable>& info) { return info.param.name; });

}  // namespace
}  // namespace lakerace
