/*
 * Forwards reads and writes to the SQLite store once open() has filled store_, and until then
 * answers from values_. The constructor makes the first attempt, and set() makes another on each
 * write as long as store_ is null and there is a data directory. The first success replays
 * set_meanwhile_ into the store and drops the memory copy; store_ is not reset after that.
 */
#include "platform/prefs/retrying_prefs_store.h"

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/prefs/prefs_open_error.h"

namespace lakerace {

namespace {

constexpr char kCannotSave[] = "Progress cannot be saved: ";

}  // namespace

RetryingPrefsStore::RetryingPrefsStore(std::filesystem::path data_dir,
                                       std::chrono::milliseconds busy_timeout,
                                       std::string no_dir_reason)
    : data_dir_(std::move(data_dir)) {
    if (data_dir_.empty()) {
        problem_ = kCannotSave + no_dir_reason;
        debug_log::error("prefs: " + no_dir_reason + "; progress is kept in memory only");
        return;
    }
    // The values are read only after open() has failed, since a file that cannot be written may
    // still be readable.
    if (std::optional<std::string> why = open(busy_timeout)) {
        values_ = SqlitePrefsStore::read_only_values(data_dir_);
        problem_ = kCannotSave + *why;
        debug_log::error("prefs: " + *why +
                         "; playing on with the progress read from it, kept in memory and saved "
                         "as soon as the file can be written");
    }
}

std::optional<std::string> RetryingPrefsStore::open(std::chrono::milliseconds busy_timeout) {
    try {
        // store_ is assigned only if the constructor returns, so a throw leaves it null and the
        // getters stay on values_.
        store_ = std::make_unique<SqlitePrefsStore>(data_dir_, busy_timeout);
    } catch (const PrefsOpenError& error) {
        return error.what();
    }
    return std::nullopt;
}

void RetryingPrefsStore::put(PrefsStore& store, std::string_view key, const Value& value) {
    if (const int* whole = std::get_if<int>(&value))
        store.set_int(key, *whole);
    else
        store.set_float(key, std::get<float>(value));
}

int RetryingPrefsStore::get_int(std::string_view key) const {
    return store_ ? store_->get_int(key) : values_.get_int(key);
}

float RetryingPrefsStore::get_float(std::string_view key) const {
    return store_ ? store_->get_float(key) : values_.get_float(key);
}

bool RetryingPrefsStore::has_key(std::string_view key) const {
    return store_ ? store_->has_key(key) : values_.has_key(key);
}

void RetryingPrefsStore::set_int(std::string_view key, int value) {
    set(key, value);
}

void RetryingPrefsStore::set_float(std::string_view key, float value) {
    set(key, value);
}

void RetryingPrefsStore::set(std::string_view key, Value value) {
    if (store_) {
        put(*store_, key, value);
        return;
    }
    // Memory takes the value before the retry, so a failed open still leaves it readable.
    put(values_, key, value);
    // One entry per key, the latest winning: setting 3 and then 5 replays only 5.
    set_meanwhile_.insert_or_assign(std::string(key), value);
    if (data_dir_.empty())
        return;
    if (std::optional<std::string> why = open(kRetryBusyTimeout)) {
        problem_ = kCannotSave + *why;
        return;
    }
    // The values set while the store could not be opened go to it now; the rest it has.
    for (const auto& [meanwhile_key, meanwhile_value] : set_meanwhile_)
        put(*store_, meanwhile_key, meanwhile_value);
    debug_log::info(fmt::format(
        "prefs: the prefs file {} can be written again; the {} values set meanwhile are saved",
        store_->path().string(), set_meanwhile_.size()));
    set_meanwhile_.clear();
    values_ = MemoryPrefsStore();
    problem_.clear();
}

// After the switch, a failed write is reported by the store itself.
const std::string& RetryingPrefsStore::save_problem() const {
    return store_ ? store_->save_problem() : problem_;
}

}  // namespace lakerace
