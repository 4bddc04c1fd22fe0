// The player's settings kept as a small text file of "name = value" lines (in the user's config
// directory, apart from the saved progress), replaced whole and synced at every save, so a power
// cut never empties it or brings back an older one. Whatever cannot be read as settings (empty,
// too big, unreadable, a directory, lines that are not settings) is set aside beside itself with
// one warning in the log, and the defaults are used, so a bad file never locks the player out.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/durable_file.h"
#include "platform/core/settings.h"
#include "platform/core/status.h"

namespace lakerace {

// The settings as the file holds them.
std::string format_settings(const Settings& settings);
// The settings `text` holds, names missing from it at their defaults; nothing, with the reason
// (line and what is wrong) in `error`, when a line is not a known name with a good value.
std::optional<Settings> parse_settings(std::string_view text, std::string& error);

class SettingsFile {
  public:
    static constexpr char kFileName[] = "settings";

    // Far more than every setting takes; a bigger file is refused before it is read.
    static constexpr size_t kMaxBytes = 64 * 1024;

    explicit SettingsFile(std::filesystem::path path, DiskWrites& disk = system_disk())
        : path_(std::move(path)), disk_(disk) {}

    // The defaults when there is no file; a broken one is renamed to "<file>.broken" (a second
    // thing in the way of that name: "<file>.broken-2" and on).
    Settings load() const;
    // On the disk when it returns; a crash before leaves the old file whole.
    Status save(const Settings& settings) const;
    const std::filesystem::path& path() const { return path_; }

  private:
    void set_aside(const std::string& problem) const;

    std::filesystem::path path_;
    DiskWrites& disk_;
};

}  // namespace lakerace
