#include "platform/prefs/sqlite_prefs_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <limits>
#include <system_error>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/prefs_open_error.h"

namespace lakerace {
namespace fs = std::filesystem;

namespace {

// The CHECK keeps every value of the type its row names, so even a hand-edited file cannot hold
// an int that does not fit in 32 bits or text where a number belongs. SQLite stores a NaN as NULL,
// which is why a float may be NULL.
constexpr const char* kCreateTable = R"sql(
CREATE TABLE IF NOT EXISTS prefs (
    key TEXT PRIMARY KEY NOT NULL,
    type TEXT NOT NULL CHECK (type IN ('int', 'float')),
    value ANY,
    CHECK (CASE type
        WHEN 'int' THEN typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647
        ELSE typeof(value) IN ('real', 'null')
    END)
) STRICT)sql";

constexpr const char* kUpsert = R"sql(
INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3)
ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value)sql";

// The files SQLite keeps beside a database; they belong to it and go wherever it goes.
constexpr std::array<std::string_view, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};

fs::path with_suffix(const fs::path& path, std::string_view suffix) {
    return fs::path(path.native() + std::string(suffix));
}

std::string quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

// Does not follow symlinks, so a dangling link still counts as taking the name.
bool name_taken(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

bool any_companion_exists(const fs::path& path) {
    for (std::string_view suffix : kCompanionSuffixes) {
        if (name_taken(with_suffix(path, suffix))) {
            return true;
        }
    }
    return false;
}

// False only for a file with content that does not start like an SQLite database; a missing or
// empty file is a new database.
bool has_sqlite_header(const fs::path& path) {
    constexpr std::string_view kHeader("SQLite format 3\0", 16);
    std::ifstream in(path, std::ios::binary);
    std::array<char, kHeader.size()> start{};
    in.read(start.data(), start.size());
    const auto got = static_cast<size_t>(in.gcount());
    return got == 0 || std::string_view(start.data(), got) == kHeader;
}

bool is_damage(int result_code) {
    const int primary = result_code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string sqlite_reason(sqlite3* db) {
    std::string reason = sqlite3_errmsg(db);
    // The OS error is only about this failure when SQLite says the file itself failed; otherwise
    // it is left over from an earlier call.
    const int primary = sqlite3_errcode(db) & 0xff;
    const bool file_failed =
        primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR || primary == SQLITE_FULL;
    if (const int error = db && file_failed ? sqlite3_system_errno(db) : 0; error != 0) {
        reason += " (" + std::error_code(error, std::generic_category()).message() + ")";
    }
    return reason;
}

std::string column_string(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

std::string utc_timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::array<char, 32> text{};
    const size_t length = std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &utc);
    return std::string(text.data(), length);
}

// A name next to `path` that neither the database nor any of its companions would overwrite.
fs::path free_aside_path(const fs::path& path) {
    const std::string base = path.native() + ".corrupt-" + utc_timestamp();
    fs::path candidate = base;
    for (int n = 2; name_taken(candidate) || any_companion_exists(candidate); ++n) {
        candidate = base + "-" + std::to_string(n);
    }
    return candidate;
}

// The directories on the way to `dir` that do not exist yet, innermost first.
std::vector<fs::path> missing_directories(const fs::path& dir) {
    std::vector<fs::path> missing;
    for (fs::path level = dir; !level.empty() && !name_taken(level); level = level.parent_path()) {
        missing.push_back(level);
    }
    return missing;
}

// A new or renamed file's directory entry only survives power loss once the directory itself
// is synced. Best effort: some filesystems refuse fsync on a directory.
void sync_directory(const fs::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

void SqlitePrefsStore::ConnectionCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void SqlitePrefsStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

fs::path SqlitePrefsStore::default_data_dir() {
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute()) {
        return fs::path(xdg) / "lakerace";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return fs::path(home) / ".local" / "share" / "lakerace";
    }
    throw PrefsOpenError({},
                         "cannot find a data directory for the prefs: neither XDG_DATA_HOME nor "
                         "HOME is set (use --data-dir)");
}

SqlitePrefsStore::SqlitePrefsStore(const fs::path& data_dir, std::chrono::milliseconds busy_timeout)
    : path_(data_dir / kFileName), busy_timeout_(busy_timeout) {
    const std::vector<fs::path> created = missing_directories(data_dir);
    std::error_code error;
    fs::create_directories(data_dir, error);
    if (!error && !fs::is_directory(data_dir, error)) {
        error = std::make_error_code(std::errc::not_a_directory);
    }
    if (error) {
        throw PrefsOpenError(data_dir, "cannot create the prefs directory " + quoted(data_dir) +
                                           ": " + error.message());
    }

    // Opening a new database next to a leftover WAL would replay pages of whatever file was
    // there before into it.
    if (!name_taken(path_) && any_companion_exists(path_)) {
        set_aside("journal files left without their database");
    }
    // Caught before SQLite opens it, because SQLite would first rebuild the -shm of any WAL
    // lying next to it, and the set-aside files should be exactly what was found.
    if (!has_sqlite_header(path_)) {
        set_aside("not an SQLite database");
    }
    connect();
    if (std::optional<std::string> problem = load()) {
        db_.reset();
        cache_ = MemoryPrefsStore();
        set_aside(*problem);
        connect();
    }
    prepare_for_writes();

    sync_directory(data_dir);
    for (const fs::path& dir : created) {
        sync_directory(dir.parent_path());
    }
}

SqlitePrefsStore::~SqlitePrefsStore() = default;

void SqlitePrefsStore::connect() {
    sqlite3* db = nullptr;
    const int result =
        sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite hands back a connection even when opening fails, to read the error from.
    db_.reset(db);
    if (result != SQLITE_OK) {
        fail("open");
    }
    // SQLite quietly falls back to read-only when the file cannot be opened for writing.
    if (sqlite3_db_readonly(db, "main") == 1) {
        throw PrefsOpenError(path_, "cannot write the prefs file " + quoted(path_) +
                                        ": it can only be opened read-only");
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, static_cast<int>(busy_timeout_.count()));
    // Until the file has passed its checks, closing must not checkpoint a WAL into it: a damaged
    // file is set aside exactly as it was found.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

int SqlitePrefsStore::prepare(const char* sql, Statement& statement) const {
    sqlite3_stmt* prepared = nullptr;
    const int result = sqlite3_prepare_v2(db_.get(), sql, -1, &prepared, nullptr);
    statement.reset(prepared);
    return result;
}

void SqlitePrefsStore::exec(const char* sql) const {
    // Switching the journal mode while another process opens the same new file can be refused
    // with SQLITE_BUSY without SQLite waiting on its busy handler, so the set-up waits here, as
    // long as the busy timeout allows.
    constexpr int kRetryMilliseconds = 5;
    int result = sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr);
    for (long waited = 0; (result & 0xff) == SQLITE_BUSY && waited < busy_timeout_.count();
         waited += kRetryMilliseconds) {
        sqlite3_sleep(kRetryMilliseconds);
        result = sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr);
    }
    if (result != SQLITE_OK) {
        fail("set up");
    }
}

std::optional<std::string> SqlitePrefsStore::load() {
    // quick_check reads every page, so garbage or a cut-off file is caught here, before any of it
    // is trusted.
    Statement check;
    int result = prepare("PRAGMA quick_check", check);
    if (result == SQLITE_OK) {
        result = sqlite3_step(check.get());
    }
    if (result == SQLITE_ROW) {
        if (std::string verdict = column_string(check.get(), 0); verdict != "ok") {
            return "integrity check: " + verdict;
        }
    } else if (is_damage(result)) {
        return sqlite_reason(db_.get());
    } else {
        fail("read");
    }

    Statement table;
    result = prepare("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", table);
    if (result == SQLITE_OK) {
        result = sqlite3_step(table.get());
    }
    if (result == SQLITE_DONE) {
        return std::nullopt;
    }
    if (result != SQLITE_ROW) {
        fail("read");
    }

    Statement rows;
    result = prepare("SELECT key, type, value FROM prefs", rows);
    if ((result & 0xff) == SQLITE_ERROR) {
        return "the prefs table has an unexpected layout: " + sqlite_reason(db_.get());
    }
    if (result == SQLITE_OK) {
        while ((result = sqlite3_step(rows.get())) == SQLITE_ROW) {
            load_row(rows.get());
        }
    }
    if (is_damage(result)) {
        return sqlite_reason(db_.get());
    }
    if (result != SQLITE_DONE) {
        fail("read");
    }
    return std::nullopt;
}

void SqlitePrefsStore::load_row(sqlite3_stmt* row) {
    // Column types must be read before column_string, which may convert the value in place.
    const bool text_key = sqlite3_column_type(row, 0) == SQLITE_TEXT;
    const int value_type = sqlite3_column_type(row, 2);
    const std::string key = column_string(row, 0);
    const std::string type = column_string(row, 1);
    if (text_key && type == "int" && value_type == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(row, 2);
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
            cache_.set_int(key, static_cast<int>(value));
            return;
        }
    } else if (text_key && type == "float" && value_type == SQLITE_NULL) {
        cache_.set_float(key, std::numeric_limits<float>::quiet_NaN());
        return;
    } else if (text_key && type == "float" && value_type == SQLITE_FLOAT) {
        // Converting a double beyond float's range is undefined, and we never write one.
        const double value = sqlite3_column_double(row, 2);
        if (!std::isfinite(value) || std::abs(value) <= std::numeric_limits<float>::max()) {
            cache_.set_float(key, static_cast<float>(value));
            return;
        }
    }
    const std::string problem = !text_key                          ? "the key is not text"
                                : type == "int" || type == "float" ? "it is not a valid " + type
                                                                   : "unknown type '" + type + "'";
    debug_log::error("prefs: ignoring the saved value of '" + key + "' in " + quoted(path_) + ": " +
                     problem);
}

void SqlitePrefsStore::set_aside(const std::string& problem) {
    const fs::path aside = free_aside_path(path_);
    auto move_aside = [&](std::string_view suffix) {
        const fs::path from = with_suffix(path_, suffix);
        if (!name_taken(from)) {
            return;
        }
        const fs::path to = with_suffix(aside, suffix);
        std::error_code error;
        fs::rename(from, to, error);
        if (error) {
            throw PrefsOpenError(from, "cannot move the damaged prefs file " + quoted(from) +
                                           " aside to " + quoted(to) + ": " + error.message());
        }
    };
    move_aside("");
    for (std::string_view suffix : kCompanionSuffixes) {
        move_aside(suffix);
    }
    sync_directory(path_.parent_path());
    debug_log::error("prefs: " + quoted(path_) + " is not a sound prefs database (" + problem +
                     "); moved it aside to " + quoted(aside) + " and starting with empty prefs");
}

void SqlitePrefsStore::prepare_for_writes() {
    // With WAL and synchronous=FULL a commit is fsynced before it returns. Where WAL is not
    // available SQLite keeps its rollback journal, which FULL makes just as durable.
    exec("PRAGMA journal_mode = WAL");
    exec("PRAGMA synchronous = FULL");
    exec(kCreateTable);
    if (prepare(kUpsert, upsert_) != SQLITE_OK) {
        fail("set up");
    }
    // The file is sound now, so closing may fold the WAL back into it again.
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
}

void SqlitePrefsStore::fail(std::string_view action) const {
    throw PrefsOpenError(path_, "cannot " + std::string(action) + " the prefs file " +
                                    quoted(path_) + ": " + sqlite_reason(db_.get()));
}

int SqlitePrefsStore::get_int(std::string_view key) const {
    return cache_.get_int(key);
}

float SqlitePrefsStore::get_float(std::string_view key) const {
    return cache_.get_float(key);
}

bool SqlitePrefsStore::has_key(std::string_view key) const {
    return cache_.has_key(key);
}

void SqlitePrefsStore::set_int(std::string_view key, int value) {
    cache_.set_int(key, value);
    sqlite3_bind_text(upsert_.get(), 2, "int", -1, SQLITE_STATIC);
    sqlite3_bind_int(upsert_.get(), 3, value);
    save(key);
}

void SqlitePrefsStore::set_float(std::string_view key, float value) {
    cache_.set_float(key, value);
    sqlite3_bind_text(upsert_.get(), 2, "float", -1, SQLITE_STATIC);
    sqlite3_bind_double(upsert_.get(), 3, static_cast<double>(value));
    save(key);
}

void SqlitePrefsStore::save(std::string_view key) {
    sqlite3_stmt* statement = upsert_.get();
    // An empty string_view may carry a null pointer, which SQLite would bind as NULL, not "".
    int result = sqlite3_bind_text64(statement, 1, key.empty() ? "" : key.data(), key.size(),
                                     SQLITE_TRANSIENT, SQLITE_UTF8);
    if (result == SQLITE_OK) {
        result = sqlite3_step(statement);
    }
    const std::string reason = result == SQLITE_DONE ? std::string() : sqlite_reason(db_.get());
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (result != SQLITE_DONE) {
        debug_log::error("prefs: could not save '" + std::string(key) + "' to " + quoted(path_) +
                         ": " + reason + "; the new value only lasts until the game closes");
    }
}

}  // namespace lakerace
