/*
 * Appends lines to a size-limited file through a raw descriptor. append() opens the file on
 * demand, rotates when the line would not fit, then writes and counts towards the next sync;
 * rotate() closes, shifts the older files up one number and opens a fresh one. fd_, size_ and
 * unsynced_lines_ go together: open() fills the first two, close() resets all three. No lock is
 * taken here, so callers must let in one thread at a time.
 */
#include "platform/analytics_sdk/local/event_log_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/durable_file.h"
#include "platform/core/log.h"

namespace lakerace {
namespace fs = std::filesystem;

namespace {

Status failure(std::string_view what, const fs::path& path, int error) {
    return Status::failure(fmt::format("{} \"{}\": {}", what, path.string(), std::strerror(error)));
}

Status write_all(int fd, std::string_view bytes, const fs::path& path) {
    // A write may take only part of the bytes: if 60 of 100 are written, the loop goes round again
    // with the remaining 40. A signal that interrupts it before anything is written just means
    // another try.
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return failure("cannot write the analytics events file", path, errno);
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return Status::success();
}

}  // namespace

EventLogFile::EventLogFile(fs::path path, std::uintmax_t max_bytes, int kept_files)
    : path_(std::move(path)), max_bytes_(max_bytes), kept_files_(kept_files < 0 ? 0 : kept_files) {}

EventLogFile::~EventLogFile() {
    close();
}

fs::path EventLogFile::rotated_path(int index) const {
    return path_.parent_path() /
           fmt::format("{}.{}{}", path_.stem().string(), index, path_.extension().string());
}

Status EventLogFile::open() {
    if (is_open())
        return Status::success();
    std::error_code error;
    fs::create_directories(path_.parent_path(), error);
    if (error) {
        return Status::failure(fmt::format("cannot create the analytics directory \"{}\": {}",
                                           path_.parent_path().string(), error.message()));
    }
    if (!tidied_) {
        // Set before the attempt, so tidying is tried once per object and the reopening after a
        // rotation skips it. It must come before ::open: a descriptor taken earlier would follow
        // the old file when it is moved aside.
        tidied_ = true;
        tidy_existing();
    }
    int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return failure("cannot open the analytics events file", path_, errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        // ::close may overwrite errno, so the fstat error is kept first.
        int saved = errno;
        ::close(fd);
        return failure("cannot read the size of the analytics events file", path_, saved);
    }
    // Set only after both calls succeeded: on failure is_open() stays false and the next append()
    // tries again.
    fd_ = fd;
    // Bytes left by earlier runs count towards the limit too.
    size_ = static_cast<std::uintmax_t>(info.st_size);
    return Status::success();
}

void EventLogFile::tidy_existing() const {
    std::error_code missing;
    if (!fs::exists(path_, missing))
        return;
    std::string error;
    const std::optional<std::string> text = read_small_file(path_, max_bytes_, error);
    if (!text) {
        fs::path aside = path_;
        // Appends to the whole name, so events.jsonl becomes events.jsonl.too-big; the rename
        // replaces an older file of that name.
        aside += ".too-big";
        std::error_code moved;
        fs::rename(path_, aside, moved);
        debug_log::warning(fmt::format(
            "analytics: the events file {} cannot be taken as it is "
            "({}); {}",
            path_.string(), error,
            moved ? "it could not be moved aside" : "moved it to " + aside.string() + " unread"));
        return;
    }
    // Every line the file ends up with is an event, ended; a line a crash cut off or a power cut
    // filled with NULs is none.
    std::string kept;
    size_t dropped = 0;
    std::string first_dropped;
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
        if (nlohmann::json::accept(line)) {
            kept += line + '\n';
        } else if (dropped++ == 0) {
            first_dropped = line.substr(0, 40);
        }
    }
    // Compares the text instead of testing `dropped`: a last line that is valid JSON but lacks its
    // newline drops nothing, yet needs the rewrite, or the next append would run on from it.
    if (kept == *text)
        return;
    const Status replaced = replace_file(path_, kept);
    if (dropped > 0) {
        debug_log::warning(fmt::format(
            "analytics: {} {} {} of the events file {} that {} no event (left by a crash or a "
            "power cut), the first starting \"{}\"",
            replaced.ok() ? "dropped" : "could not drop", dropped, dropped == 1 ? "line" : "lines",
            path_.string(), dropped == 1 ? "is" : "are", escaped(first_dropped)));
    }
}

Status EventLogFile::append(std::string_view line) {
    if (Status opened = open(); !opened.ok())
        return opened;
    std::string bytes;
    bytes.reserve(line.size() + 1);
    bytes.append(line).push_back('\n');
    // With a limit of 1048576 and 1048500 bytes in the file, a 75-byte line plus newline fits
    // exactly, while a 76-byte one rotates first. An empty file is never rotated, so a line longer
    // than the limit is still written, alone.
    if (size_ > 0 && size_ + bytes.size() > max_bytes_) {
        if (Status rotated = rotate(); !rotated.ok())
            return rotated;
    }
    if (Status written = write_all(fd_, bytes, path_); !written.ok())
        return written;
    size_ += bytes.size();
    if (++unsynced_lines_ >= kLinesPerSync) {
        ::fdatasync(fd_);
        unsynced_lines_ = 0;
    }
    return Status::success();
}

Status EventLogFile::rotate() {
    close();
    std::error_code error;
    // Goes from the highest number down so that no file is overwritten before it has moved. With
    // three kept files, .2 replaces .3, .1 becomes .2, and the current file then becomes .1. A gap
    // in the numbers is no error, as exists() reports a missing file as false with `error` clear.
    for (int index = kept_files_ - 1; index >= 1; --index) {
        if (fs::exists(rotated_path(index), error))
            fs::rename(rotated_path(index), rotated_path(index + 1), error);
        if (error)
            break;
    }
    if (!error) {
        if (kept_files_ > 0)
            fs::rename(path_, rotated_path(1), error);
        else
            fs::remove(path_, error);
    }
    if (error) {
        return Status::failure(fmt::format("cannot rotate the analytics events file \"{}\": {}",
                                           path_.string(), error.message()));
    }
    return open();
}

void EventLogFile::close() {
    if (fd_ >= 0) {
        if (unsynced_lines_ > 0)
            ::fdatasync(fd_);
        ::close(fd_);
    }
    unsynced_lines_ = 0;
    fd_ = -1;
    size_ = 0;
}

}  // namespace lakerace
