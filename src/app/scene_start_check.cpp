/*
 * Runs each scene of the build list once per start state, each time in a new engine on a clock
 * advanced by hand, and gathers the warnings its log captured. One further engine supplies the
 * build list, and a separate race load supplies the level count from which the start states are
 * made. Content that fails to attach gives an empty result, not an error.
 */
#include "app/scene_start_check.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <sstream>

#include <fmt/format.h>

#include "app/content_setup.h"
#include "app/headless_race.h"
#include "app/platform_services.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/memory_prefs_store.h"
#include "state/names.h"

namespace lakerace {

namespace {

// Long enough for every start sequence to have run, up to the race's intro, countdown and go.
constexpr int kStartFrames = 15 * 60;
// kStartFrames frames of this length, 900 in all, make 15 simulated seconds.
constexpr double kFrameSeconds = 1.0 / 60.0;

// An empty mode or level leaves its key unwritten in the new prefs store.
struct StartState {
    std::string name;
    std::optional<int> mode;
    std::optional<int> level;
};

// The rows of the race scene's level table; where the race cannot be raced, level 1, which the
// menu always offers.
int championship_levels(const std::filesystem::path& content_root) {
    HeadlessRace race;
    std::ostringstream errors;
    return race.load(content_root, 1, 0, errors) ? race.level_total() : 1;
}

std::vector<StartState> start_states(int levels) {
    std::vector<StartState> states = {{"fresh progress", std::nullopt, std::nullopt},
                                      {"free mode", game_mode::kFree, std::nullopt}};
    // Levels count from 1, so with levels = 3 the list has five states: the two above and three
    // championship ones.
    for (int level = 1; level <= levels; ++level)
        states.push_back(
            {fmt::format("championship level {}", level), game_mode::kChampionship, level});
    return states;
}

// The warnings logged while `scene` starts in `state`.
std::vector<std::string> start_warnings(const std::filesystem::path& content_root,
                                        const std::string& scene, const StartState& state) {
    // Declared before the engine so that it outlives it. The lines are read while the engine still
    // exists, so warnings logged during its teardown are not among them.
    ScopedLogCapture log;
    FakeClock clock;
    Engine engine(clock);
    auto prefs = std::make_shared<MemoryPrefsStore>();
    // Written before the scene loads, so that what it reads as it starts already reflects the
    // chosen state.
    if (state.mode)
        prefs->set_int(prefs_key::kMode, *state.mode);
    if (state.level)
        prefs->set_int(prefs_key::kLevel, *state.level);
    engine.services().provide<PrefsStore>(prefs);
    // Fake device services: nothing leaves the machine while checking.
    install_platform_services(engine, {.data_dir = {}, .offline = false, .scripted = true});
    std::vector<std::string> warnings;
    if (!attach_content(engine, content_root).empty())
        return warnings;
    // A scene that fails to load runs no frames, but the warnings logged up to then are still
    // collected.
    if (engine.scenes().load_now(scene).ok()) {
        for (int frame = 0; frame < kStartFrames; ++frame) {
            clock.advance(kFrameSeconds);
            engine.run_frame();
        }
    }
    for (const LogLine& line : log.sink().lines()) {
        if (line.level == LogLevel::kWarning)
            warnings.push_back(line.text);
    }
    return warnings;
}

}  // namespace

std::string StartProblem::to_string() const {
    return fmt::format("{} ({}): {}", scene, start, line);
}

std::vector<StartProblem> scene_start_problems(const std::filesystem::path& content_root) {
    FakeClock clock;
    Engine engine(clock);
    std::vector<StartProblem> problems;
    if (!attach_content(engine, content_root).empty())
        return problems;
    const std::vector<std::string> scenes = engine.scenes().build_list();
    const std::vector<StartState> states = start_states(championship_levels(content_root));
    for (const std::string& scene : scenes) {
        for (const StartState& state : states) {
            for (std::string& line : start_warnings(content_root, scene, state)) {
                // The start is not compared: a line seen on fresh progress and again at level 1 is
                // kept once, under the former, while the same text from another scene is a problem
                // of its own.
                bool known =
                    std::any_of(problems.begin(), problems.end(), [&](const StartProblem& seen) {
                        return seen.scene == scene && seen.line == line;
                    });
                if (!known)
                    problems.push_back({scene, state.name, std::move(line)});
            }
        }
    }
    return problems;
}

}  // namespace lakerace
