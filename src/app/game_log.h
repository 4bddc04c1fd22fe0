// The game's log while it plays: every line goes to a log file in the player's state directory;
// warnings and errors also go to stderr, and with --verbose every line does. The file is appended
// to, each line in one write, so two running copies share it line by line; the first copy to
// start keeps the previous session's log as "<file>.1", and a log that outgrows its bound starts
// over the same way, so the two files never take more than twice the bound.
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <ostream>

#include "platform/core/log.h"

namespace lakerace {

class GameLog final : public LogSink {
  public:
    static constexpr std::uintmax_t kDefaultMaxBytes = 4u << 20;

    // Opens `file` (creating its directory); when it cannot, says so once on `err` and keeps to
    // stderr. `err` must outlive the log.
    GameLog(const std::filesystem::path& file, bool verbose, std::ostream& err,
            std::uintmax_t max_bytes = kDefaultMaxBytes);
    ~GameLog() override;
    GameLog(const GameLog&) = delete;
    GameLog& operator=(const GameLog&) = delete;

    void write(LogLevel level, std::string_view text) override;

  private:
    // Opens the file for appending, shared with any other copy of the game that has it open;
    // when none has, the previous session's lines move to "<file>.1" first.
    void open(bool new_session);
    // The full file becomes "<file>.1" and a fresh one takes its place.
    void start_over();

    std::mutex mutex_;
    std::filesystem::path path_;
    std::uintmax_t max_bytes_;
    int fd_ = -1;
    std::uintmax_t size_ = 0;
    bool verbose_;
    std::ostream& err_;
};

// The log file of a game run: lakerace.log in the user's state directory, or nothing when no
// state directory can be found.
std::filesystem::path default_log_file();

// Routes the debug log to a game log for the lifetime of a scope, then puts back what was there.
class ScopedGameLog {
  public:
    ScopedGameLog(const std::filesystem::path& file, bool verbose, std::ostream& err)
        : log_(file, verbose, err), previous_(debug_log::set_sink(&log_)) {}
    ~ScopedGameLog() { debug_log::set_sink(previous_); }
    ScopedGameLog(const ScopedGameLog&) = delete;
    ScopedGameLog& operator=(const ScopedGameLog&) = delete;

  private:
    GameLog log_;
    LogSink* previous_;
};

}  // namespace lakerace
