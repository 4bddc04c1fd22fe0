/*
 * Moves ghosts between the data directory and memory, one file per car. Loading reads, decodes and
 * then checks the car, and a failure at any of these steps asks for the file to be set aside and
 * returns no ghost. Saving encodes the lap and passes the write's status back to the caller.
 */
#include "trial/ghost_store.h"

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/prefs/data_files.h"

namespace lakerace {

namespace {

void set_aside(const DataFiles& files, const std::string& name, std::string_view why) {
    std::optional<std::filesystem::path> aside = files.set_aside(name);
    debug_log::warning(
        fmt::format("the ghost file {} is unusable ({}); {}, and the car races without a ghost",
                    files.path(name).string(), why,
                    aside ? "it was moved to " + aside->string() : "it could not be moved aside"));
}

}  // namespace

std::optional<GhostLap> load_ghost(const DataFiles& files, int car) {
    const std::string name = ghost_file_name(car);
    std::string error;
    // An empty error with no bytes means there is simply no file, which is not worth a warning.
    std::optional<std::string> bytes = files.read(name, GhostLap::kMaxFileBytes, error);
    if (!bytes) {
        // No file is no ghost yet; one that cannot be read whole is set aside.
        if (!error.empty())
            set_aside(files, name, error);
        return std::nullopt;
    }
    std::optional<GhostLap> lap = decode_ghost(*bytes, error);
    if (!lap) {
        set_aside(files, name, error);
        return std::nullopt;
    }
    // A well-formed file can still sit under another car's name: ghost-car2.bin holding car index
    // 0 is reported as a lap of car 1.
    if (const int other = lap->car; other != car) {
        set_aside(files, name, fmt::format("it holds a lap of car {}", other + 1));
        return std::nullopt;
    }
    return lap;
}

Status save_ghost(const DataFiles& files, const GhostLap& lap) {
    // The name comes from the lap itself, so its car must be set before saving.
    return files.write(ghost_file_name(lap.car), encode_ghost(lap));
}

}  // namespace lakerace
