#include "app/script_command.h"

#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

#include <fmt/format.h>

#include "ads/ads_script_commands.h"
#include "analytics/analytics_script_commands.h"
#include "app/content_setup.h"
#include "app/platform_services.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/memory_prefs_store.h"
#include "platform/prefs/prefs_open_error.h"
#include "platform/prefs/sqlite_prefs_store.h"
#include "platform/script/script_commands.h"
#include "platform/script/script_context.h"
#include "platform/script/script_runner.h"

namespace lakerace {

namespace {

// Enough of the log to see what led up to a failure.
constexpr size_t kLogLinesShown = 20;

std::shared_ptr<PrefsStore> open_prefs(const std::filesystem::path& data_dir) {
    if (data_dir.empty())
        return std::make_shared<MemoryPrefsStore>();
    return std::make_shared<SqlitePrefsStore>(data_dir);
}

// A fresh directory under the system's temporary directory; nothing, with `error` set, when
// none could be made.
std::optional<std::filesystem::path> make_scratch_directory(std::string& error) {
    std::error_code code;
    std::filesystem::path base = std::filesystem::temp_directory_path(code);
    if (code) {
        error = "no temporary directory: " + code.message();
        return std::nullopt;
    }
    std::string pattern = (base / "lakerace-script-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        error =
            fmt::format("cannot make a scratch directory {}: {}", pattern, std::strerror(errno));
        return std::nullopt;
    }
    return pattern;
}

// Removes `directory` with everything in it when the returned guard goes.
std::shared_ptr<void> removal_of(std::filesystem::path directory) {
    return std::shared_ptr<void>(nullptr, [directory = std::move(directory)](void*) {
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    });
}

// Why `file` cannot be a script, or nothing: a directory or a missing file would otherwise pass
// having checked nothing.
std::optional<std::string> script_file_problem(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::file_status status = std::filesystem::status(file, error);
    if (std::filesystem::is_directory(status))
        return "it is a directory, not a script file";
    if (!std::filesystem::exists(status))
        return "no such file";
    if (!std::filesystem::is_regular_file(status))
        return "it is not a regular file";
    return std::nullopt;
}

}  // namespace

int run_script_command(const std::filesystem::path& file, const std::filesystem::path& root,
                       const std::filesystem::path& data_dir, std::ostream& out,
                       std::ostream& err) {
    if (std::optional<std::string> problem = script_file_problem(file)) {
        err << fmt::format("lakerace script: cannot run {}: {}\n", file.string(), *problem);
        return 2;
    }
    // Declared first so it outlives the engine: scenes log as they end.
    ScopedLogCapture log;
    std::shared_ptr<PrefsStore> prefs;
    try {
        prefs = open_prefs(data_dir);
    } catch (const PrefsOpenError& error) {
        err << "lakerace script: " << error.what() << "\n";
        return 1;
    }
    // Without a data directory the analytics events still need a place, so the dependency
    // check can succeed; it goes after the engine that writes there.
    std::filesystem::path events_dir = data_dir;
    std::shared_ptr<void> scratch_removal;
    if (data_dir.empty()) {
        std::string error;
        std::optional<std::filesystem::path> scratch = make_scratch_directory(error);
        if (!scratch) {
            err << "lakerace script: " << error << "\n";
            return 1;
        }
        events_dir = *scratch;
        scratch_removal = removal_of(*scratch);
    }
    FakeClock clock;
    Engine engine(clock);
    engine.services().provide<PrefsStore>(prefs);
    install_platform_services(engine, {.data_dir = events_dir, .scripted = true});
    std::vector<ContentError> errors = attach_content(engine, root);
    if (!errors.empty()) {
        for (const ContentError& error : errors)
            err << error.to_string() << "\n";
        return 1;
    }

    ScriptContext context(engine, clock, *prefs, log.sink());
    keep_ads_sdk_in_step(context);
    settle_analytics_checks_each_frame(context);
    ScriptRunner runner(script_commands(), context);
    Status status = runner.run_file(file);
    if (!status.ok()) {
        err << status.message() << "\n";
        std::vector<LogLine> lines = log.sink().lines();
        if (!lines.empty()) {
            size_t first = lines.size() - std::min(lines.size(), kLogLinesShown);
            err << "the log up to there:\n";
            for (size_t i = first; i < lines.size(); ++i)
                err << "  " << debug_log::format_line(lines[i].level, lines[i].text) << "\n";
        }
        return 1;
    }
    if (runner.commands_run() == 0) {
        err << fmt::format("lakerace script: {} has no commands, so it checks nothing\n",
                           file.string());
        return 2;
    }
    out << fmt::format("{}: passed ({} commands, {} frames)\n", file.string(),
                       runner.commands_run(), context.frames_run());
    return 0;
}

}  // namespace lakerace
