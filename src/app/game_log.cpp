/*
 * Writes each log line to a file and, by level, to a stream as well. A file that holds a finished
 * session's lines, or that the next line would push past the bound, is renamed and a fresh one
 * opened. The descriptor and the byte count change together, and a negative descriptor means
 * stream only.
 */
#include "app/game_log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "platform/core/user_dirs.h"

namespace lakerace {

namespace {

std::filesystem::path previous_log(const std::filesystem::path& file) {
    std::filesystem::path previous = file;
    // Plain concatenation, not a path join: lakerace.log becomes lakerace.log.1.
    previous += ".1";
    return previous;
}

}  // namespace

GameLog::GameLog(const std::filesystem::path& file, bool verbose, std::ostream& err,
                 std::uintmax_t max_bytes)
    : path_(file), max_bytes_(max_bytes), verbose_(verbose), err_(err) {
    if (file.empty()) {
        err_ << "lakerace: no state directory for the log (set XDG_STATE_HOME or HOME); "
                "warnings and errors still show here\n";
        return;
    }
    // The error can be ignored, since a missing directory makes the open below fail, and that is
    // reported.
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    open(true);
    if (fd_ < 0)
        err_ << "lakerace: cannot write the log file " << file.string()
             << "; warnings and errors still show here\n";
}

GameLog::~GameLog() {
    if (fd_ >= 0)
        ::close(fd_);
}

void GameLog::open(bool new_session) {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0)
        return;
    // Every running copy holds a shared lock on the file it writes, so a copy that gets the
    // exclusive one knows the lines in it are a finished session's.
    struct stat info {};
    // Non-blocking, so start-up never waits for another copy. An empty file is not moved, which
    // would replace the older log with nothing.
    if (new_session && ::flock(fd_, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd_, &info) == 0 &&
        info.st_size > 0) {
        start_over();
        return;
    }
    (void)::flock(fd_, LOCK_SH | LOCK_NB);
    if (::fstat(fd_, &info) == 0)
        size_ = static_cast<std::uintmax_t>(info.st_size);
}

void GameLog::start_over() {
    ::close(fd_);
    fd_ = -1;
    size_ = 0;
    std::error_code ignored;
    std::filesystem::rename(path_, previous_log(path_), ignored);
    // Passing false keeps open from calling back here.
    open(false);
}

void GameLog::write(LogLevel level, std::string_view text) {
    std::string line = debug_log::format_line(level, text);
    line += '\n';
    std::lock_guard lock(mutex_);
    // With a bound of 100 and 95 bytes written, a 6-byte line starts a new file and a 5-byte one
    // does not. An empty file takes a line of any length.
    if (fd_ >= 0 && size_ > 0 && size_ + line.size() > max_bytes_)
        start_over();
    // One write per line: with O_APPEND another copy's lines fall between ours, never inside.
    if (fd_ >= 0 && ::write(fd_, line.data(), line.size()) > 0)
        size_ += line.size();
    if (verbose_ || level != LogLevel::kInfo)
        err_ << line << std::flush;
}

std::filesystem::path default_log_file() {
    std::optional<std::filesystem::path> dir = user_state_dir();
    return dir ? *dir / "lakerace.log" : std::filesystem::path();
}

}  // namespace lakerace
