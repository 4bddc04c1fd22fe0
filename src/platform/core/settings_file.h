// The player's settings kept as a small text file of "name = value" lines (in the user's config
// directory, apart from the saved progress). A file that cannot be read as settings is set
// aside beside itself with one warning in the log, and the defaults are used, so a bad file
// never locks the player out.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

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

    explicit SettingsFile(std::filesystem::path path) : path_(std::move(path)) {}

    // The defaults when there is no file; a broken file is renamed to "<file>.broken".
    Settings load() const;
    // Writes a new file and puts it in place in one step, so a crash leaves the old or the new.
    Status save(const Settings& settings) const;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace lakerace
