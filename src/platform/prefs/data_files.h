// Small files of the game's own kept in the data directory beside the saved preferences (a
// best lap's ghost, say), by plain file names: read with a bound and replaced durably (see
// durable_file.h), and a file that turns out unusable set aside under a name of its own.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/status.h"

namespace lakerace {

class DataFiles {
  public:
    // No directory: nothing is ever found and nothing can be written (a run without saves).
    explicit DataFiles(std::filesystem::path dir) : dir_(std::move(dir)) {}

    // The file's bytes; nothing when there is no such file (`error` left empty) or it cannot
    // be read whole within `max_bytes` (`error` says why).
    std::optional<std::string> read(std::string_view name, size_t max_bytes,
                                    std::string& error) const;
    Status write(std::string_view name, std::string_view bytes) const;
    // Renames the file out of the way ("<name>.corrupt-<UTC time>"); the new name, or nothing
    // when it could not be moved.
    std::optional<std::filesystem::path> set_aside(std::string_view name) const;
    bool exists(std::string_view name) const;

    std::filesystem::path path(std::string_view name) const { return dir_ / name; }
    const std::filesystem::path& dir() const { return dir_; }

  private:
    std::filesystem::path dir_;
};

}  // namespace lakerace
