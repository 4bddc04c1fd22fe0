// Preferences saved in one SQLite file, prefs.sqlite3 in the game's data directory.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/prefs/memory_prefs_store.h"
#include "platform/prefs/prefs_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace lakerace {

// Opening creates the directory and file as needed and throws PrefsOpenError (naming the path and
// the reason) when they cannot be created, read or written, or the file is locked past the busy
// timeout. A file that is not a sound prefs database is moved aside with its -wal/-shm/-journal
// files to "prefs.sqlite3.corrupt-<UTC yyyymmdd-hhmmss>[-N]", logged, and the store starts empty.
//
// Each set is on disk when it returns (WAL, synchronous=FULL), so it survives the game being
// killed or the power going. Reads come from memory, loaded at open: values another process writes
// to the same file show after reopening. Use an instance from one thread at a time.
class SqlitePrefsStore final : public PrefsStore {
  public:
    static constexpr std::string_view kFileName = "prefs.sqlite3";
    // Long enough to ride out another process's write, short enough not to look like a hang.
    static constexpr std::chrono::milliseconds kDefaultBusyTimeout{5000};

    // $XDG_DATA_HOME/lakerace, else $HOME/.local/share/lakerace. Throws PrefsOpenError when
    // neither variable is usable, so the app can ask for --data-dir.
    static std::filesystem::path default_data_dir();

    explicit SqlitePrefsStore(const std::filesystem::path& data_dir,
                              std::chrono::milliseconds busy_timeout = kDefaultBusyTimeout);
    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    // The database file.
    const std::filesystem::path& path() const { return path_; }

    int get_int(std::string_view key) const override;
    float get_float(std::string_view key) const override;
    bool has_key(std::string_view key) const override;
    // A write that fails (disk full, file locked past the busy timeout) is logged as an error; the
    // value still applies until the store closes, and the file keeps its previous value.
    void set_int(std::string_view key, int value) override;
    void set_float(std::string_view key, float value) override;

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
    void load_row(sqlite3_stmt* row);
    void set_aside(const std::string& problem);
    void prepare_for_writes();
    // Binds the key, runs the prepared upsert (value already bound) and logs a failure.
    void save(std::string_view key);
    // Throws PrefsOpenError with "cannot <action> the prefs file <path>: <SQLite's reason>".
    [[noreturn]] void fail(std::string_view action) const;

    std::filesystem::path path_;
    std::chrono::milliseconds busy_timeout_;
    MemoryPrefsStore cache_;
    Connection db_;
    // Declared after db_ so it is finalized before the connection closes.
    Statement upsert_;
};

}  // namespace lakerace
