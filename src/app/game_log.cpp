/*
 * Writes formatted log lines to a file and an error stream, both under one mutex so that lines
 * from different threads do not mix. If the file did not open, write() goes by the stream alone.
 */
#include "app/game_log.h"

#include <system_error>

#include "platform/core/user_dirs.h"

namespace lakerace {

GameLog::GameLog(const std::filesystem::path& file, bool verbose, std::ostream& err)
    : verbose_(verbose), err_(err) {
    if (file.empty()) {
        err_ << "lakerace: no state directory for the log (set XDG_STATE_HOME or HOME); "
                "warnings and errors still show here\n";
        return;
    }
    std::error_code ignored;
    // The error is dropped because a missing directory makes the open below fail, and that is
    // reported.
    std::filesystem::create_directories(file.parent_path(), ignored);
    file_.open(file, std::ios::trunc);
    if (!file_)
        err_ << "lakerace: cannot write the log file " << file.string()
             << "; warnings and errors still show here\n";
}

void GameLog::write(LogLevel level, std::string_view text) {
    std::string line = debug_log::format_line(level, text);
    std::lock_guard lock(mutex_);
    if (file_.is_open())
        file_ << line << '\n' << std::flush;
    // Info lines are the only ones held back without verbose.
    if (verbose_ || level != LogLevel::kInfo)
        err_ << line << '\n' << std::flush;
}

std::filesystem::path default_log_file() {
    std::optional<std::filesystem::path> dir = user_state_dir();
    return dir ? *dir / "lakerace.log" : std::filesystem::path();
}

}  // namespace lakerace
