// Preferences saved in one SQLite file, prefs.sqlite3 in the game's data directory.
#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/prefs/memory_prefs_store.h"
#include "platform/prefs/prefs_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace lakerace {

// Opening creates the directory and file as needed and throws PrefsOpenError (naming the path and
// the reason) only when the directory cannot be made or written, the disk fails, or the file is
// locked past the busy timeout. Whatever stands in the file's place and cannot serve as the store
// (not a database, damaged, not our layout, a view, a directory) is moved aside with the
// -wal/-shm/-journal files found beside it to "prefs.sqlite3.corrupt-<UTC yyyymmdd-hhmmss>[-N]",
// logged in one line, and the store starts empty. A table that turns a probe write down, or
// turned a save down last run, is moved aside the same way, and what it held is saved in the new
// file with the saves it turned down. A journal beside the file is replayed by SQLite before the
// file is judged.
//
// Each set is on disk when it returns (WAL, synchronous=FULL), so it survives the game being
// killed or the power going. Reads come from memory, loaded at open: values another process writes
// to the same file show after reopening. Use an instance from one thread at a time.
class SqlitePrefsStore final : public PrefsStore {
  public:
    static constexpr std::string_view kFileName = "prefs.sqlite3";
    // Long enough to ride out another process's write, short enough not to look like a hang.
    static constexpr std::chrono::milliseconds kDefaultBusyTimeout{5000};

    explicit SqlitePrefsStore(const std::filesystem::path& data_dir,
                              std::chrono::milliseconds busy_timeout = kDefaultBusyTimeout);
    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    // The database file.
    const std::filesystem::path& path() const { return path_; }
    // The values the store in `data_dir` holds as far as they can be read without writing
    // anything or waiting for a lock: nothing when there is no sound file to read.
    static MemoryPrefsStore read_only_values(const std::filesystem::path& data_dir);

    int get_int(std::string_view key) const override;
    float get_float(std::string_view key) const override;
    bool has_key(std::string_view key) const override;
    // A write that fails (disk full, file locked past the busy timeout) is tried once more, then
    // logged as an error and kept: the value applies in memory, save_problem() says saving
    // stopped, and the value goes to the file with the next write that works. A write is only
    // done once it reads back; one the table turns down (a CHECK, a trigger) is also noted beside
    // the file for the next start.
    void set_int(std::string_view key, int value) override;
    void set_float(std::string_view key, float value) override;
    const std::string& save_problem() const override;

  private:
    struct ConnectionCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    void connect();
    int prepare(const char* sql, Statement& statement) const;
    void exec(const char* sql) const;
    // Checks the file and loads its values; returns what is wrong when it is not a sound prefs
    // database. Throws PrefsOpenError for failures that say nothing about the contents (locks,
    // I/O).
    std::optional<std::string> load();
    // What is wrong when the prefs table turns writes down; throws PrefsOpenError when the disk
    // or a lock stands in the way instead.
    std::optional<std::string> probe_writes();
    // `keeps_values`: what the file held is saved in the new one.
    void set_aside(const std::string& problem, bool keeps_values = false);
    void prepare_for_writes();
    using Value = std::variant<int, float>;
    struct WriteFailure {
        std::string reason;
        // The table turned it down, rather than the disk or a lock standing in the way.
        bool refused;
    };
    // The prepared upsert of one row, read back; what went wrong when the file does not hold it.
    std::optional<WriteFailure> write_row(std::string_view key, Value value);
    std::optional<WriteFailure> write_twice(std::string_view key, Value value);
    void save_value(std::string_view key, Value value);
    // Writes the row, then any that failed before; a failure is logged and kept for later.
    void save(std::string_view key, Value value);
    // Throws PrefsOpenError with "cannot <action> the prefs file <path>: <SQLite's reason>".
    [[noreturn]] void fail(std::string_view action) const;

    std::filesystem::path path_;
    std::chrono::milliseconds busy_timeout_;
    // The files (by suffix, "" for the database) there were before we opened anything: only
    // these are set aside.
    std::vector<std::string> found_;
    MemoryPrefsStore cache_;
    // Values set while writing failed, not yet in the file.
    std::map<std::string, Value, std::less<>> unsaved_;
    // Values the table turned down, noted beside the file for the next start.
    std::map<std::string, Value, std::less<>> refused_;
    // The probe found a table that turns saves down.
    bool refuses_ = false;
    std::string save_problem_;
    Connection db_;
    // Declared after db_ so they are finalized before the connection closes.
    Statement upsert_;
    Statement read_back_;
};

}  // namespace lakerace
