// One analytics event as the local SDK wrote it, and reading them back from an events file (for
// tests, scenario scripts and tools).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace lakerace {

struct LoggedEvent {
    // UTC, "2024-05-01T12:30:05.123Z".
    std::string timestamp;
    std::string name;
    std::string session_id;
};

// The events of `file` in order; lines that are not whole events (a line cut short by a crash)
// are skipped. A missing file holds no events.
std::vector<LoggedEvent> read_logged_events(const std::filesystem::path& file);

}  // namespace lakerace
