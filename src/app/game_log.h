// The game's log while it plays: every line goes to a log file in the player's state directory
// (started afresh each run); warnings and errors also go to stderr, and with --verbose every
// line does.
#pragma once

#include <filesystem>
#include <fstream>
#include <mutex>
#include <ostream>

#include "platform/core/log.h"

namespace lakerace {

class GameLog final : public LogSink {
  public:
    // Opens `file` (creating its directory); when it cannot, says so once on `err` and keeps to
    // stderr. `err` must outlive the log.
    GameLog(const std::filesystem::path& file, bool verbose, std::ostream& err);

    void write(LogLevel level, std::string_view text) override;

  private:
    std::mutex mutex_;
    std::ofstream file_;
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
