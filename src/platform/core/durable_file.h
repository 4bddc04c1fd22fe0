// Small files the game owns whole (the settings): replaced so that a crash or a power cut at any
// moment leaves the old file or the new one, and read with a bound, so an oversized or odd file
// (a directory, a FIFO) costs nothing and blocks nothing.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/status.h"

namespace lakerace {

// The steps a replacement takes on the disk, so a test can stand in for it and cut the power
// between any two.
class DiskWrites {
  public:
    virtual ~DiskWrites() = default;
    // Creates or empties `path` and writes `bytes` to it; they may sit in a cache until synced.
    virtual Status write(const std::filesystem::path& path, std::string_view bytes) = 0;
    // Puts what was written to `path` on the disk.
    virtual Status sync(const std::filesystem::path& path) = 0;
    virtual Status rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // Puts the directory's entries (new and renamed files) on the disk.
    virtual void sync_directory(const std::filesystem::path& dir) = 0;
};

// The real disk.
DiskWrites& system_disk();

// A new or renamed file's directory entry only survives power loss once the directory itself is
// synced. Best effort: some filesystems refuse fsync on a directory.
void sync_directory(const std::filesystem::path& dir);

// Writes `bytes` to "<path>.new", syncs it, renames it over `path` and syncs the directory: when
// this returns the new file is on the disk, and at no moment before is `path` empty or torn.
Status replace_file(const std::filesystem::path& path, std::string_view bytes,
                    DiskWrites& disk = system_disk());

// The whole of the regular file at `path` (following a symlink) when it holds at most `max_bytes`;
// otherwise nothing, with why in `error` ("it is a directory", "it holds 300000 bytes, more than
// the 65536 it may", a read error). Never blocks on a FIFO and never reads past the bound.
std::optional<std::string> read_small_file(const std::filesystem::path& path, size_t max_bytes,
                                           std::string& error);

// `bytes` as a log line may quote them: printable ASCII as it is, a quote, a backslash and every
// other byte escaped ("\"", "\\", "\n", "\x00"), so a binary file puts nothing raw into a
// terminal or the log.
std::string escaped(std::string_view bytes);

}  // namespace lakerace
