#include "app/script_command.h"

#include <algorithm>
#include <memory>

#include <fmt/format.h>

#include "app/content_setup.h"
#include "app/platform_services.h"
#include "platform/content/script/script_commands.h"
#include "platform/content/script/script_context.h"
#include "platform/content/script/script_runner.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/memory_prefs_store.h"
#include "platform/prefs/prefs_open_error.h"
#include "platform/prefs/sqlite_prefs_store.h"

namespace lakerace {

namespace {

// Enough of the log to see what led up to a failure.
constexpr size_t kLogLinesShown = 20;

std::shared_ptr<PrefsStore> open_prefs(const std::filesystem::path& data_dir) {
    if (data_dir.empty())
        return std::make_shared<MemoryPrefsStore>();
    return std::make_shared<SqlitePrefsStore>(data_dir);
}

}  // namespace

int run_script_command(const std::filesystem::path& file, const std::filesystem::path& root,
                       const std::filesystem::path& data_dir, std::ostream& out,
                       std::ostream& err) {
    // Declared first so it outlives the engine: scenes log as they end.
    ScopedLogCapture log;
    std::shared_ptr<PrefsStore> prefs;
    try {
        prefs = open_prefs(data_dir);
    } catch (const PrefsOpenError& error) {
        err << "lakerace script: " << error.what() << "\n";
        return 1;
    }
    FakeClock clock;
    Engine engine(clock);
    engine.services().provide<PrefsStore>(prefs);
    install_platform_services(engine, {.data_dir = data_dir, .scripted = true});
    std::vector<ContentError> errors = attach_content(engine, root);
    if (!errors.empty()) {
        for (const ContentError& error : errors)
            err << error.to_string() << "\n";
        return 1;
    }

    ScriptContext context(engine, clock, *prefs, log.sink());
    ScriptRunner runner(script_commands(), context);
    Status status = runner.run_file(file);
    if (!status.ok()) {
        err << status.message() << "\n";
        std::vector<LogLine> lines = log.sink().lines();
        if (!lines.empty()) {
            size_t first = lines.size() - std::min(lines.size(), kLogLinesShown);
            err << "the log up to there:\n";
            for (size_t i = first; i < lines.size(); ++i) {
                err << "  " << (lines[i].level == LogLevel::kError ? "error: " : "")
                    << lines[i].text << "\n";
            }
        }
        return 1;
    }
    out << fmt::format("{}: passed ({} commands, {} frames)\n", file.string(),
                       runner.commands_run(), context.frames_run());
    return 0;
}

}  // namespace lakerace
