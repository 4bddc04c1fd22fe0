// The JSON Lines file analytics events are appended to. Each line goes to the file in one write
// with no buffer of ours, so a crash of the game loses at most the line being written; the file
// is synced every few lines, before it is rotated and when it closes, so a power cut loses at
// most the lines since. What a power cut or crash leaves that is no event (a line of NULs, a cut
// line) is dropped when the file is next opened, with one warning, and a file past its size limit
// is moved aside unread. The file is rotated before it would grow past its size limit.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "platform/core/status.h"

namespace lakerace {

class EventLogFile {
  public:
    // `path` is "<dir>/<stem>.jsonl"; rotated files are "<stem>.1.jsonl" (the newest) up to
    // "<stem>.<kept_files>.jsonl".
    EventLogFile(std::filesystem::path path, std::uintmax_t max_bytes, int kept_files);
    ~EventLogFile();
    EventLogFile(const EventLogFile&) = delete;
    EventLogFile& operator=(const EventLogFile&) = delete;

    // Lines appended between syncs.
    static constexpr int kLinesPerSync = 8;

    // Creates the directory and opens the file for appending, if not open yet. The first time,
    // the lines already there that are no JSON are dropped first, and a file bigger than the
    // limit is moved aside to "<file>.too-big" unread.
    Status open();
    bool is_open() const { return fd_ >= 0; }
    // Appends `line` and a newline, opening the file first if needed.
    Status append(std::string_view line);

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path rotated_path(int index) const;

  private:
    void tidy_existing() const;
    Status rotate();
    void close();

    std::filesystem::path path_;
    std::uintmax_t max_bytes_;
    int kept_files_;
    int fd_ = -1;
    std::uintmax_t size_ = 0;
    bool tidied_ = false;
    int unsynced_lines_ = 0;
};

}  // namespace lakerace
