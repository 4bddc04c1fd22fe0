#include "platform/prefs/sqlite_prefs_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "platform/core/durable_file.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs_files.h"
#include "platform/prefs/prefs_open_error.h"
#include "platform/prefs/refused_saves.h"
#include "platform/prefs/saved_files.h"

namespace lakerace {
namespace fs = std::filesystem;
using namespace prefs_files;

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

bool is_damage(int result_code) {
    const int primary = result_code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// A write the file's own schema turns down (a CHECK, a trigger, a missing key constraint), as
// opposed to one the disk or another process stands in the way of.
bool is_refusal(int result_code) {
    const int primary = result_code & 0xff;
    return primary == SQLITE_CONSTRAINT || primary == SQLITE_ERROR || primary == SQLITE_MISMATCH;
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

// Log lines are single lines; SQLite's integrity verdicts come as several.
std::string one_line(std::string text) {
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) {
        text.replace(at, 1, "; ");
    }
    return text;
}

// What stands where the database file belongs when it is not a file.
std::string not_a_file(const fs::path& path) {
    std::error_code ignored;
    const fs::file_status status = fs::status(path, ignored);
    return fs::is_directory(status) ? "a directory stands where the file belongs"
                                    : "something other than a file stands where it belongs";
}

// Puts the row (key, type, value) into `values`; a row no write of ours makes is logged and left.
void load_row(sqlite3_stmt* row, MemoryPrefsStore& values, const fs::path& path) {
    // Column types must be read before column_string, which may convert the value in place.
    const bool text_key = sqlite3_column_type(row, 0) == SQLITE_TEXT;
    const int value_type = sqlite3_column_type(row, 2);
    const std::string key = column_string(row, 0);
    const std::string type = column_string(row, 1);
    if (text_key && type == "int" && value_type == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(row, 2);
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
            values.set_int(key, static_cast<int>(value));
            return;
        }
    } else if (text_key && type == "float" && value_type == SQLITE_NULL) {
        values.set_float(key, std::numeric_limits<float>::quiet_NaN());
        return;
    } else if (text_key && type == "float" && value_type == SQLITE_FLOAT) {
        // Converting a double beyond float's range is undefined, and we never write one.
        const double value = sqlite3_column_double(row, 2);
        if (!std::isfinite(value) || std::abs(value) <= std::numeric_limits<float>::max()) {
            values.set_float(key, static_cast<float>(value));
            return;
        }
    }
    const std::string problem = !text_key                          ? "the key is not text"
                                : type == "int" || type == "float" ? "it is not a valid " + type
                                                                   : "unknown type '" + type + "'";
    debug_log::error("prefs: ignoring the saved value of '" + key + "' in " + quoted(path) + ": " +
                     problem);
}

// For a file: URI, which takes '?', '#' and '%' as its own.
std::string uri_path(const fs::path& path) {
    std::string escaped;
    for (const char c : path.native()) {
        if (c == '?' || c == '#' || c == '%')
            escaped += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        else
            escaped += c;
    }
    return escaped;
}

}  // namespace

MemoryPrefsStore SqlitePrefsStore::read_only_values(const fs::path& data_dir) {
    const fs::path path = data_dir / kFileName;
    if (!is_plain_file(path) || !has_sqlite_header(path))
        return {};
    // Read-only first, which still reads a WAL beside the file; a WAL-mode file in a directory
    // that cannot be written then only opens as immutable, which a lock held elsewhere does not
    // stop, so that is not tried for a busy file. Nor is read-only tried for a file that cannot
    // be written with no WAL index beside it: SQLite would make one as read-only as the file,
    // and that would keep the store from opening once the file can be written again.
    const bool makes_read_only_index =
        ::access(path.c_str(), W_OK) != 0 && !name_taken(with_suffix(path, "-shm"));
    for (const bool immutable : {false, true}) {
        if (!immutable && makes_read_only_index)
            continue;
        sqlite3* opened = nullptr;
        const std::string uri =
            "file:" + uri_path(path) + (immutable ? "?mode=ro&immutable=1" : "?mode=ro");
        const int result =
            sqlite3_open_v2(uri.c_str(), &opened, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        const Connection db(opened);
        sqlite3_stmt* prepared = nullptr;
        int step = result == SQLITE_OK
                       ? sqlite3_prepare_v2(db.get(), "SELECT key, type, value FROM prefs", -1,
                                            &prepared, nullptr)
                       : result;
        const Statement rows(prepared);
        MemoryPrefsStore read;
        if (step == SQLITE_OK) {
            while ((step = sqlite3_step(rows.get())) == SQLITE_ROW)
                load_row(rows.get(), read, path);
        }
        if (step == SQLITE_DONE)
            return read;
        if ((step & 0xff) == SQLITE_BUSY || (step & 0xff) == SQLITE_LOCKED)
            break;
    }
    return {};
}

void SqlitePrefsStore::ConnectionCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void SqlitePrefsStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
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

    // Checked here because SQLite reports an unwritable directory only at the first write, and
    // then as whatever went wrong last.
    if (::access(data_dir.c_str(), W_OK | X_OK) != 0) {
        throw PrefsOpenError(data_dir, "cannot write in the prefs directory " + quoted(data_dir) +
                                           ": " + std::generic_category().message(errno));
    }

    found_ = present_suffixes(path_);
    if (!name_taken(path_) && any_companion_exists(path_)) {
        // Opening a new database next to a leftover WAL would replay pages of whatever file was
        // there before into it.
        set_aside("journal files left without their database");
    } else if (name_taken(path_) && !is_plain_file(path_)) {
        set_aside(not_a_file(path_));
    } else if (!has_pending_journal(path_) && !has_sqlite_header(path_)) {
        // Caught before SQLite opens it, because SQLite would first rebuild the -shm of any WAL
        // lying next to it, and the set-aside files should be exactly what was found. A real
        // journal beside it gets its say first: replaying it may make the file whole.
        set_aside("not an SQLite database");
    }
    // Saves the file's table turned down last time; a note without its file is of nothing.
    refused_saves::Values refused =
        name_taken(path_) ? refused_saves::read(path_) : refused_saves::Values();
    connect();
    std::optional<std::string> problem = load();
    // A table that turns saves down still read whole: what it held goes to the new file.
    bool keeps_values = problem && refuses_;
    if (!problem && !refused.empty()) {
        problem = "its prefs table turned down a save last time";
        keeps_values = true;
    }
    const MemoryPrefsStore kept = keeps_values ? cache_ : MemoryPrefsStore();
    if (problem) {
        db_.reset();
        cache_ = MemoryPrefsStore();
        set_aside(*problem, keeps_values);
        connect();
    }
    prepare_for_writes();
    for (const auto& [key, value] : kept.values())
        refused.try_emplace(key, value);
    for (const auto& [key, value] : refused)
        save_value(key, value);
    std::error_code ignored;
    fs::remove(refused_saves::note_path(path_), ignored);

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
    // long as the busy timeout allows in all: a statement that did wait on the handler (another
    // process's write lock) has used that time up already.
    constexpr int kRetryMilliseconds = 5;
    const auto deadline = std::chrono::steady_clock::now() + busy_timeout_;
    int result = sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr);
    while ((result & 0xff) == SQLITE_BUSY && std::chrono::steady_clock::now() < deadline) {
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
            return "integrity check: " + one_line(verdict);
        }
    } else if (is_damage(result)) {
        return sqlite_reason(db_.get());
    } else {
        fail("read");
    }

    // Schema names ignore case, so a view called "PREFS" would stop our table being made.
    Statement schema;
    result = prepare("SELECT type FROM sqlite_schema WHERE name = 'prefs' COLLATE NOCASE", schema);
    if (result == SQLITE_OK) {
        result = sqlite3_step(schema.get());
    }
    if (result == SQLITE_DONE) {
        return std::nullopt;
    }
    if (result != SQLITE_ROW) {
        fail("read");
    }
    if (const std::string type = column_string(schema.get(), 0); type != "table") {
        return "its prefs is a " + type + ", not a table";
    }

    Statement rows;
    result = prepare("SELECT key, type, value FROM prefs", rows);
    if ((result & 0xff) == SQLITE_ERROR) {
        return "the prefs table has an unexpected layout: " + sqlite_reason(db_.get());
    }
    if (result == SQLITE_OK) {
        while ((result = sqlite3_step(rows.get())) == SQLITE_ROW) {
            load_row(rows.get(), cache_, path_);
        }
    }
    if (is_damage(result)) {
        return sqlite_reason(db_.get());
    }
    if (result != SQLITE_DONE) {
        fail("read");
    }
    // A statement stepped to a row keeps its read transaction open, and a write begun on top of
    // an old read waits in vain for a process that has written since.
    check.reset();
    schema.reset();
    rows.reset();
    return probe_writes();
}

std::optional<std::string> SqlitePrefsStore::probe_writes() {
    // A table can look right and still turn every write down (no key to upsert on, a CHECK, a
    // trigger); finding out at the first save would lose it, so try both types, as a new row
    // and as a changed one, and undo it all.
    Statement probe;
    if (prepare(kUpsert, probe) != SQLITE_OK) {
        return "the prefs table cannot take a save: " + sqlite_reason(db_.get());
    }
    exec("BEGIN IMMEDIATE");
    constexpr std::string_view kProbeKey = "lakerace: write probe";
    sqlite3_bind_text(probe.get(), 1, kProbeKey.data(), static_cast<int>(kProbeKey.size()),
                      SQLITE_STATIC);
    int result = SQLITE_DONE;
    for (int round = 0; round < 4 && result == SQLITE_DONE; ++round) {
        const bool as_int = round % 2 == 0;
        sqlite3_bind_text(probe.get(), 2, as_int ? "int" : "float", -1, SQLITE_STATIC);
        if (as_int) {
            sqlite3_bind_int(probe.get(), 3, 1);
        } else {
            sqlite3_bind_double(probe.get(), 3, 0.5);
        }
        result = sqlite3_step(probe.get());
        sqlite3_reset(probe.get());
    }
    const std::string reason = result == SQLITE_DONE ? std::string() : sqlite_reason(db_.get());
    probe.reset();
    if (result != SQLITE_DONE && !is_refusal(result)) {
        sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        fail("write");
    }
    exec("ROLLBACK");
    if (result != SQLITE_DONE) {
        refuses_ = true;
        return "the prefs table turns a save down: " + reason;
    }
    return std::nullopt;
}

void SqlitePrefsStore::set_aside(const std::string& problem, bool keeps_values) {
    const fs::path aside = free_aside_path(path_);
    auto found = [&](std::string_view suffix) {
        return std::find(found_.begin(), found_.end(), suffix) != found_.end();
    };
    auto move_aside = [&](std::string_view suffix) {
        const fs::path from = with_suffix(path_, suffix);
        if (!name_taken(from)) {
            return;
        }
        std::error_code error;
        if (!found(suffix)) {
            // Our own open made it (an empty WAL and its index): it belongs to nobody's data.
            fs::remove(from, error);
            return;
        }
        const fs::path to = with_suffix(aside, suffix);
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
    found_.clear();
    sync_directory(path_.parent_path());
    debug_log::error("prefs: " + quoted(path_) + " is not a sound prefs database (" +
                     one_line(problem) + "); moved it aside to " + quoted(aside) +
                     (keeps_values ? " and saving what it held in a new one"
                                   : " and starting with empty prefs"));
}

void SqlitePrefsStore::prepare_for_writes() {
    // With WAL and synchronous=FULL a commit is fsynced before it returns. Where WAL is not
    // available SQLite keeps its rollback journal, which FULL makes just as durable.
    exec("PRAGMA journal_mode = WAL");
    exec("PRAGMA synchronous = FULL");
    exec(kCreateTable);
    if (prepare(kUpsert, upsert_) != SQLITE_OK ||
        prepare("SELECT type, value FROM prefs WHERE key = ?1", read_back_) != SQLITE_OK) {
        fail("set up");
    }
    // The file is sound now, so closing may fold the WAL back into it again.
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
}

void SqlitePrefsStore::fail(std::string_view action) const {
    // SQLite can be refused a write while it only meant to read (a -shm it cannot create), and
    // the player needs to hear that the file cannot be written.
    const bool refused_write = (sqlite3_errcode(db_.get()) & 0xff) == SQLITE_READONLY;
    throw PrefsOpenError(path_, "cannot " + std::string(refused_write ? "write" : action) +
                                    " the prefs file " + quoted(path_) + ": " +
                                    sqlite_reason(db_.get()));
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
    save_value(key, value);
}

void SqlitePrefsStore::set_float(std::string_view key, float value) {
    save_value(key, value);
}

void SqlitePrefsStore::save_value(std::string_view key, Value value) {
    if (const int* whole = std::get_if<int>(&value))
        cache_.set_int(key, *whole);
    else
        cache_.set_float(key, std::get<float>(value));
    save(key, value);
}

std::optional<SqlitePrefsStore::WriteFailure> SqlitePrefsStore::write_row(std::string_view key,
                                                                          Value value) {
    // An empty string_view may carry a null pointer, which SQLite would bind as NULL, not "".
    const char* key_text = key.empty() ? "" : key.data();
    sqlite3_stmt* statement = upsert_.get();
    int result =
        sqlite3_bind_text64(statement, 1, key_text, key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    const int* whole = std::get_if<int>(&value);
    sqlite3_bind_text(statement, 2, whole ? "int" : "float", -1, SQLITE_STATIC);
    if (whole) {
        sqlite3_bind_int(statement, 3, *whole);
    } else {
        sqlite3_bind_double(statement, 3, static_cast<double>(std::get<float>(value)));
    }
    if (result == SQLITE_OK) {
        result = sqlite3_step(statement);
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (result != SQLITE_DONE) {
        return WriteFailure{sqlite_reason(db_.get()), is_refusal(result)};
    }
    // A trigger can turn a write down without an error (RAISE(IGNORE)) or undo it after, so the
    // row is read back: only what the file holds now counts as saved.
    sqlite3_stmt* check = read_back_.get();
    sqlite3_bind_text64(check, 1, key_text, key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    bool kept =
        sqlite3_step(check) == SQLITE_ROW && column_string(check, 0) == (whole ? "int" : "float");
    if (kept && whole) {
        kept = sqlite3_column_type(check, 1) == SQLITE_INTEGER &&
               sqlite3_column_int64(check, 1) == *whole;
    } else if (kept) {
        const float number = std::get<float>(value);
        kept = std::isnan(number)
                   ? sqlite3_column_type(check, 1) == SQLITE_NULL
                   : sqlite3_column_type(check, 1) == SQLITE_FLOAT &&
                         sqlite3_column_double(check, 1) == static_cast<double>(number);
    }
    sqlite3_reset(check);
    sqlite3_clear_bindings(check);
    if (!kept) {
        return WriteFailure{"the prefs table did not keep the value saved", true};
    }
    return std::nullopt;
}

std::optional<SqlitePrefsStore::WriteFailure> SqlitePrefsStore::write_twice(std::string_view key,
                                                                            Value value) {
    // A write can fail once for a passing reason (a lock just let go); the second try tells.
    if (!write_row(key, value)) {
        return std::nullopt;
    }
    return write_row(key, value);
}

void SqlitePrefsStore::save(std::string_view key, Value value) {
    unsaved_.erase(std::string(key));
    if (std::optional<WriteFailure> failure = write_twice(key, value)) {
        unsaved_.insert_or_assign(std::string(key), value);
        save_problem_ = "Progress is not being saved: " + failure->reason;
        std::string kept = "it is kept in memory and saved with the next write that works";
        if (failure->refused) {
            // The table itself says no, so no later write works: the next start sets the file
            // aside and saves this in a new one.
            refused_.insert_or_assign(std::string(key), value);
            const Status noted = refused_saves::write(path_, refused_);
            kept = noted.ok() ? "it is kept in memory, and the next start moves the file aside "
                                "and saves it in a new one"
                              : "it is kept in memory only (" + noted.message() + ")";
        }
        debug_log::error("prefs: could not save '" + std::string(key) + "' to " + quoted(path_) +
                         ": " + failure->reason + "; " + kept);
        return;
    }
    // Writes that failed earlier go again now that one works, so a passing fault loses nothing.
    while (!unsaved_.empty()) {
        auto [unsaved_key, unsaved_value] = *unsaved_.begin();
        if (write_twice(unsaved_key, unsaved_value)) {
            break;
        }
        unsaved_.erase(unsaved_.begin());
    }
    persist_saved_files();
    if (unsaved_.empty() && !save_problem_.empty()) {
        save_problem_.clear();
        debug_log::info("prefs: saving to " + quoted(path_) + " works again");
    }
}

const std::string& SqlitePrefsStore::save_problem() const {
    return save_problem_;
}

}  // namespace lakerace
