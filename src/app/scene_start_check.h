// The configuration problems a scene logs as it starts (a reference left unset, a list too
// short for the level), found before a player meets them: every scene of the build list is
// started headless on fresh progress, in free mode and at each championship level, and run for
// a moment; each warning it logs is a problem.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace lakerace {

struct StartProblem {
    std::string scene;
    // How the scene was started, e.g. "championship level 2".
    std::string start;
    // The warning as the log shows it.
    std::string line;

    // "SCENE (START): LINE".
    std::string to_string() const;
};

// Each distinct warning once, with the first start that logged it. The content is expected to
// load (check it for content errors first).
std::vector<StartProblem> scene_start_problems(const std::filesystem::path& content_root);

}  // namespace lakerace
