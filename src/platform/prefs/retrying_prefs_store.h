// The saved progress as the game plays on it: the SQLite store in the data directory when it can
// be opened; when it cannot (a read-only file or directory, a file where the directory belongs,
// a lock held by another process, a full disk, no data directory at all) the values that could be
// read from its file, kept in memory, with why saving is off for the player to see. Every set
// tries the store again, so freeing the disk or ending the other process brings saving back
// without a restart, with every value set meanwhile written to the file.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/prefs/memory_prefs_store.h"
#include "platform/prefs/prefs_store.h"
#include "platform/prefs/sqlite_prefs_store.h"

namespace lakerace {

class RetryingPrefsStore final : public PrefsStore {
  public:
    // How long a set waits for a lock when it tries the store again: the player is playing.
    static constexpr std::chrono::milliseconds kRetryBusyTimeout{250};

    // `data_dir` empty: none could be found, and `no_dir_reason` says why.
    explicit RetryingPrefsStore(
        std::filesystem::path data_dir,
        std::chrono::milliseconds busy_timeout = SqlitePrefsStore::kDefaultBusyTimeout,
        std::string no_dir_reason = "no data directory");

    int get_int(std::string_view key) const override;
    float get_float(std::string_view key) const override;
    bool has_key(std::string_view key) const override;
    void set_int(std::string_view key, int value) override;
    void set_float(std::string_view key, float value) override;
    // "Progress cannot be saved: <why>" while the store cannot be opened, else the store's own.
    const std::string& save_problem() const override;

    // Whether the store on disk is open.
    bool saving() const { return store_ != nullptr; }

  private:
    using Value = std::variant<int, float>;

    // Opens the store; what stands in the way when it cannot.
    std::optional<std::string> open(std::chrono::milliseconds busy_timeout);
    void set(std::string_view key, Value value);
    static void put(PrefsStore& store, std::string_view key, const Value& value);

    std::filesystem::path data_dir_;
    std::unique_ptr<SqlitePrefsStore> store_;
    // While there is no store: what was read from its file and set since.
    MemoryPrefsStore values_;
    std::map<std::string, Value, std::less<>> set_meanwhile_;
    std::string problem_;
};

}  // namespace lakerace
