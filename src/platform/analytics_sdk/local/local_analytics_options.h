// Where and how the local analytics SDK keeps its events.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace lakerace {

struct LocalAnalyticsOptions {
    // The user's data directory (the app's --data-dir); events go to its "analytics" directory.
    // Empty: the configuration is missing and the check says so.
    std::filesystem::path data_dir{};
    // Empty: the configuration is missing.
    std::string app_id = "lakerace";
    // The events file is rotated before a line would take it past this size.
    std::uintmax_t max_file_bytes = 1024 * 1024;
    // Rotated files kept beside the current one; older ones are deleted.
    int kept_files = 3;
    // Empty: a fresh random id, one per run.
    std::string session_id{};
    // Each dependency check runs on a worker thread of its own; off, checks wait until the
    // frame loop calls LocalAnalyticsSdk::pump() (a web page without shared memory has one
    // thread).
    bool own_threads = true;
};

}  // namespace lakerace
