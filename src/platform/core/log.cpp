/*
 * Sends each log line to one process-wide sink, falling back to stderr when none is installed. The
 * free functions add a level and pass the text to the sink held in an atomic pointer, so logging
 * takes no lock until it reaches the sink's own mutex. StderrSink adds the level's prefix, while
 * CapturingSink stores level and bare text apart.
 */
#include "platform/core/log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace lakerace {

void StderrSink::write(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    std::string line = debug_log::format_line(level, text);
    std::fprintf(stderr, "%s\n", line.c_str());
}

void CapturingSink::write(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(text)});
}

// Returns a copy, so the caller can walk it while other threads keep logging.
std::vector<LogLine> CapturingSink::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

// Takes no lock itself, because count does and std::mutex cannot be locked twice by one thread.
bool CapturingSink::contains(std::string_view text) const {
    return count(text) > 0;
}

// Compares whole lines, without prefix: after warning("low"), "low" counts 1 but "lo" and
// "warning: low" count 0.
size_t CapturingSink::count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(std::count_if(
        lines_.begin(), lines_.end(), [&](const LogLine& line) { return line.text == text; }));
}

void CapturingSink::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

namespace debug_log {
namespace {

StderrSink& stderr_sink() {
    static StderrSink sink;
    return sink;
}

std::atomic<LogSink*> current_sink{nullptr};

void write(LogLevel level, std::string_view text) {
    LogSink* sink = current_sink.load(std::memory_order_acquire);
    (sink ? *sink : stderr_sink()).write(level, text);
}

}  // namespace

LogSink* set_sink(LogSink* sink) {
    return current_sink.exchange(sink, std::memory_order_acq_rel);
}
void info(std::string_view text) {
    write(LogLevel::kInfo, text);
}
void warning(std::string_view text) {
    write(LogLevel::kWarning, text);
}
void error(std::string_view text) {
    write(LogLevel::kError, text);
}

std::string format_line(LogLevel level, std::string_view text) {
    switch (level) {
        case LogLevel::kWarning:
            return "warning: " + std::string(text);
        case LogLevel::kError:
            return "error: " + std::string(text);
        case LogLevel::kInfo:
            break;
    }
    return std::string(text);
}

}  // namespace debug_log
}  // namespace lakerace
