/*
 * Gathers the errors of the build list, of each scene and template it names and of the extra
 * files, then starts the scenes if there were none. One combined count decides both the summary
 * line and the exit status.
 */
#include "app/check_content_command.h"

#include <fmt/format.h>

#include "app/scene_start_check.h"

#include "platform/content/content_loader.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace lakerace {

int run_check_content_command(const std::filesystem::path& root,
                              const std::vector<std::filesystem::path>& files, std::ostream& out) {
    // Files are built into scenes that never go live: nothing runs, only the content is read.
    FakeClock clock;
    Engine engine(clock);
    ContentLoader loader(root);
    std::vector<ContentError> errors = loader.open();
    size_t checked = 0;
    // Each file gets its own scratch scene, gone when the call ends, so nothing built from one
    // file is left for the next. The count includes files that had errors.
    auto check = [&](const std::string& name, auto read) {
        Scene scratch(engine, name);
        std::vector<ContentError> found = read(scratch);
        errors.insert(errors.end(), found.begin(), found.end());
        ++checked;
    };
    // When the build list has errors its names are not used, but the files named by the caller are
    // still read below.
    if (errors.empty()) {
        for (const std::string& name : loader.build_list().scenes())
            check(name, [&](Scene& scene) { return loader.read_scene(name, scene); });
        for (const std::string& name : loader.build_list().templates())
            check(name, [&](Scene& scene) { return loader.read_template(name, scene); });
    }
    for (const std::filesystem::path& file : files)
        check(file.string(), [&](Scene& scene) { return loader.read_file(file, scene); });

    for (const ContentError& error : errors)
        out << error.to_string() << "\n";
    // Start problems are added to this count, not to errors: no read errors and two problems give
    // found = 2, the text "2 errors" and exit status 1.
    size_t found = errors.size();
    // Starting scenes is only meaningful on content that loads.
    if (errors.empty()) {
        for (const StartProblem& problem : scene_start_problems(root)) {
            out << problem.to_string() << "\n";
            ++found;
        }
    }
    out << fmt::format(
        "lakerace check-content: {} file{} checked under {}: {}\n", checked,
        checked == 1 ? "" : "s", root.string(),
        found == 0 ? "no errors" : fmt::format("{} error{}", found, found == 1 ? "" : "s"));
    return found == 0 ? 0 : 1;
}

}  // namespace lakerace
