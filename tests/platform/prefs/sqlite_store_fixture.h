// What the SQLite store's tests share: a raw connection for arranging files and locks the store
// never makes itself, a scratch data directory with the files set aside in it, and log checks.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/sqlite_prefs_store.h"
#include "support/test_files.h"

namespace lakerace::prefs_testing {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

inline constexpr milliseconds kNoWaiting{0};

inline std::string garbage(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random());
    }
    return bytes;
}

inline bool logged_line_with(const CapturingSink& sink, std::initializer_list<std::string> parts) {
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

inline std::string log_text(const CapturingSink& sink) {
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

inline std::string filler_key(int i) {
    return "a-key-long-enough-to-fill-pages-" + std::string(60, 'x') + std::to_string(i);
}

// A real prefs database with enough keys to span several pages.
inline std::string real_database_bytes(const fs::path& dir) {
    {
        SqlitePrefsStore store(dir);
        for (int i = 0; i < 300; ++i) {
            store.set_int(filler_key(i), i);
        }
    }
    return read_file(dir / "prefs.sqlite3");
}

}  // namespace lakerace::prefs_testing
