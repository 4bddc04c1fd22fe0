/*
 * Keeps named files in one directory, with prefs_files choosing names and durable_file doing the
 * reading and replacing. Each successful change is followed by persist_saved_files, while a failed
 * one returns without it.
 */
#include "platform/prefs/data_files.h"

#include <system_error>

#include "platform/core/durable_file.h"
#include "platform/prefs/prefs_files.h"
#include "platform/prefs/saved_files.h"

namespace lakerace {

namespace fs = std::filesystem;

std::optional<std::string> DataFiles::read(std::string_view name, size_t max_bytes,
                                           std::string& error) const {
    // Cleared first, so an empty result with an empty error can only mean there was no file.
    error.clear();
    if (!exists(name))
        return std::nullopt;
    return read_small_file(path(name), max_bytes, error);
}

Status DataFiles::write(std::string_view name, std::string_view bytes) const {
    if (dir_.empty())
        return Status::failure("there is no data directory to keep " + std::string(name) + " in");
    std::error_code error;
    // This error is not looked at: the caller gets the outcome of the replace that follows.
    fs::create_directories(dir_, error);
    Status replaced = replace_file(path(name), bytes);
    if (replaced.ok())
        persist_saved_files();
    return replaced;
}

std::optional<fs::path> DataFiles::set_aside(std::string_view name) const {
    const fs::path aside = prefs_files::free_aside_path(path(name));
    std::error_code error;
    fs::rename(path(name), aside, error);
    if (error)
        return std::nullopt;
    sync_directory(dir_);
    persist_saved_files();
    return aside;
}

bool DataFiles::exists(std::string_view name) const {
    // With an empty dir_, path(name) would be a bare relative name, looked up in the current
    // directory.
    return !dir_.empty() && prefs_files::name_taken(path(name));
}

}  // namespace lakerace
