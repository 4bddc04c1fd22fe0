// The debug log: plain text lines to a sink. The app writes to stderr or to its log file; tests
// capture.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace lakerace {

// Warnings are content faults found while playing (a scene's configuration problems); the one
// error line is the game's own.
enum class LogLevel { kInfo, kWarning, kError };

struct LogLine {
    LogLevel level;
    std::string text;
};

// Receives every line written to the log. Called on whichever thread logs (the ads SDK logs on
// its own thread), so sinks must be thread-safe.
class LogSink {
  public:
    virtual ~LogSink() = default;
    virtual void write(LogLevel level, std::string_view text) = 0;
};

// Writes info lines as they are, warnings and errors with a "warning: " or "error: " prefix,
// to stderr.
class StderrSink final : public LogSink {
  public:
    void write(LogLevel level, std::string_view text) override;

  private:
    std::mutex mutex_;
};

// Keeps every line in memory, for tests and the scenario runner.
class CapturingSink final : public LogSink {
  public:
    void write(LogLevel level, std::string_view text) override;
    std::vector<LogLine> lines() const;
    bool contains(std::string_view text) const;
    size_t count(std::string_view text) const;
    void clear();

  private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

namespace debug_log {

// Routes log lines to `sink` (nullptr: stderr) and returns the sink used until now. The sink
// must outlive its use.
LogSink* set_sink(LogSink* sink);
void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);

// The line as a log file or stderr shows it: the text with its level's prefix.
std::string format_line(LogLevel level, std::string_view text);

}  // namespace debug_log

// Installs a capturing sink for the lifetime of a scope (a test, a script run), then puts back
// the sink that was there before, so captures nest.
class ScopedLogCapture {
  public:
    ScopedLogCapture() : previous_(debug_log::set_sink(&sink_)) {}
    ~ScopedLogCapture() { debug_log::set_sink(previous_); }
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
    CapturingSink& sink() { return sink_; }

  private:
    CapturingSink sink_;
    LogSink* previous_;
};

}  // namespace lakerace
