/*
 * Two script commands for testing how ghost files survive harm: one overwrites a car's file with
 * bad bytes, the other checks what the data directory now holds. Both handlers first go through
 * ghost_file, which turns the car argument into a directory, an index and a file name, or into a
 * failure the handler returns as it stands. The handlers keep no state between calls; the files on
 * disk are what links a spoil to a later check. A script sees each outcome as the returned Status.
 */
#include "trial/trial_script_commands.h"

#include <fmt/format.h>

#include "platform/core/engine.h"
#include "platform/prefs/data_files.h"
#include "platform/script/script_commands.h"
#include "platform/script/script_context.h"
#include "platform/script/script_line.h"
#include "trial/ghost_lap.h"

namespace lakerace {

namespace {

// The ghost file of the garage car args[0] names (1 to 4) in the run's data directory.
struct GhostFile {
    // Refers to the engine's DataFiles service rather than owning it, so a GhostFile must not
    // outlive that service.
    const DataFiles& files;
    // Counts from 0, one less than the number in the script.
    int car;  // its garage index
    std::string name;
};

// Returns nullopt exactly when it has put a failure in status. On success it leaves status alone,
// so callers start it as success and return it only when no GhostFile comes back.
std::optional<GhostFile> ghost_file(const ScriptArgs& args, ScriptContext& context,
                                    Status& status) {
    const DataFiles* files = context.engine().services().find<DataFiles>();
    if (!files || files->dir().empty()) {
        status = Status::failure("this run has no data directory for ghost files");
        return std::nullopt;
    }
    auto car = parse_whole_number(args[0]);
    if (!car || *car < 1 || *car > 4) {
        status = Status::failure(fmt::format("\"{}\" is not a garage car, 1 to 4", args[0]));
        return std::nullopt;
    }
    // The range check above keeps the cast from losing anything: script car 4 becomes index 3.
    const int index = static_cast<int>(*car - 1);
    return GhostFile{*files, index, ghost_file_name(index)};
}

// Leaves a bad file under the ghost's real name, so that whatever loads it next meets the harm. An
// unknown second argument fails before anything is written.
Status spoil_ghost(const ScriptArgs& args, ScriptContext& context) {
    Status status = Status::success();
    std::optional<GhostFile> ghost = ghost_file(args, context, status);
    if (!ghost)
        return status;
    const DataFiles& files = ghost->files;
    const std::string& name = ghost->name;
    std::string bytes;
    if (args[1] == "damaged") {
        // A ghost with bytes turned in its middle, or rubbish where there was none.
        std::string ignored;
        bytes = files.read(name, GhostLap::kMaxFileBytes, ignored).value_or("");
        // Fewer than 16 bytes, which includes a file that could not be read, are replaced
        // outright. Otherwise the size stays and one byte has its bits inverted: in a 100-byte
        // file, byte 50 goes from 0x41 to 0xBE.
        if (bytes.size() < 16)
            bytes = "LRGH this is not a ghost";
        else
            bytes[bytes.size() / 2] = static_cast<char>(~bytes[bytes.size() / 2]);
    } else if (args[1] == "oversize") {
        // One byte past the limit is the smallest size that breaks it.
        bytes.assign(GhostLap::kMaxFileBytes + 1, 'x');
    } else {
        return Status::failure(fmt::format("\"{}\" is neither damaged nor oversize", args[1]));
    }
    return files.write(name, bytes);
}

// Each state has its own test, and an unknown state is refused only after none of them matched.
Status expect_ghost(const ScriptArgs& args, ScriptContext& context) {
    Status status = Status::success();
    std::optional<GhostFile> ghost = ghost_file(args, context, status);
    if (!ghost)
        return status;
    const DataFiles& files = ghost->files;
    const std::string& name = ghost->name;
    const std::string& state = args[1];
    if (state == "saved") {
        std::string error;
        std::optional<std::string> bytes = files.read(name, GhostLap::kMaxFileBytes, error);
        // No bytes and no error text is taken as an absent file, so the failure message still
        // gives a reason.
        if (!bytes && error.empty())
            error = "there is no such file";
        if (bytes) {
            std::optional<GhostLap> lap = decode_ghost(*bytes, error);
            // Decoding is not enough: the car stored in the ghost must be the one the file name
            // stands for.
            if (lap && lap->car == ghost->car)
                return Status::success();
        }
        return Status::failure(fmt::format("expected a ghost of car {} in {}: {}", args[0],
                                           files.path(name).string(), error));
    }
    if (state == "missing") {
        if (!files.exists(name))
            return Status::success();
        return Status::failure(fmt::format("expected no ghost file {}", files.path(name).string()));
    }
    if (state == "set-aside") {
        // With the error code, a directory that cannot be opened yields an empty range instead of
        // throwing, and the check ends in the failure below.
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(files.dir(), ignored)) {
            if (entry.path().filename().string().starts_with(name + ".corrupt-"))
                return Status::success();
        }
        return Status::failure(
            fmt::format("expected {} set aside beside itself, found no {}.corrupt-* file",
                        files.path(name).string(), name));
    }
    return Status::failure(fmt::format("\"{}\" is not saved, missing or set-aside", state));
}

}  // namespace

void register_trial_script_commands(ScriptCommands& commands) {
    // Both handlers read args[0] and args[1] without checking the count, so they depend on being
    // given two arguments.
    commands.add({"ghost spoil", "CAR damaged|oversize",
                  "spoils the ghost file of garage car CAR (1 to 4): a byte turned in its middle "
                  "(rubbish if there is none), or more bytes than a ghost may hold",
                  2, 2, spoil_ghost});
    commands.add({"expect ghost", "CAR saved|missing|set-aside",
                  "the data directory holds a readable ghost of garage car CAR, no ghost file "
                  "for it, or its damaged file set aside",
                  2, 2, expect_ghost});
}

}  // namespace lakerace
