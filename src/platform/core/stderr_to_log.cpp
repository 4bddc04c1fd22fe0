/*
 * Points the process's stderr descriptor at a temporary file for the object's lifetime, then
 * restores it and logs what was caught, line by line, with a prefix. When the setup fails, kept_
 * stays null and the destructor does nothing.
 */
#include "platform/core/stderr_to_log.h"

#include <unistd.h>

#include <string_view>
#include <utility>

#include "platform/core/log.h"

namespace lakerace {

StderrToLog::StderrToLog(std::string prefix) : prefix_(std::move(prefix)) {
    std::fflush(stderr);
    kept_ = std::tmpfile();
    if (!kept_)
        return;
    saved_stderr_ = ::dup(STDERR_FILENO);
    if (saved_stderr_ < 0 || ::dup2(::fileno(kept_), STDERR_FILENO) < 0) {
        if (saved_stderr_ >= 0)
            ::close(saved_stderr_);
        std::fclose(kept_);
        kept_ = nullptr;
    }
}

StderrToLog::~StderrToLog() {
    if (!kept_)
        return;
    // Pushes buffered text into the temporary file before the descriptor is switched back. Logging
    // waits until after the switch, so its own output cannot land in the file.
    std::fflush(stderr);
    (void)::dup2(saved_stderr_, STDERR_FILENO);
    ::close(saved_stderr_);
    std::string text;
    std::rewind(kept_);
    char chunk[4096];
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, kept_)) > 0;)
        text.append(chunk, got);
    std::fclose(kept_);
    std::string_view rest = text;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        if (!line.empty())
            debug_log::info(prefix_ + std::string(line));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
}

}  // namespace lakerace
