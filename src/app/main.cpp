// The lakerace program: the game (in a window, or headless without a display), and the
// designer commands `types`, `check-content`, `script`, `demo` and `lab`.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/check_content_command.h"
#include "app/content_setup.h"
#include "app/demo_race.h"
#include "app/game_command.h"
#include "app/game_log.h"
#include "app/game_types.h"
#include "app/race_lab.h"
#include "app/script_subcommand.h"
#include "app/types_command.h"
#include "platform/assets/content_root.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"

namespace {

// The exit status of a command line that could not be read, as for other Unix tools.
constexpr int kUsageError = 2;

// False, after saying where it looked (in the log, which shows errors on stderr too), when no
// content directory was given or found.
bool have_content(const std::string& root) {
    // Tests only that a root was given or found, not that the directory exists.
    if (!root.empty())
        return true;
    std::string looked;
    // Joins the candidates with commas, the first one without a separator in front.
    for (const auto& candidate : lakerace::content_root_candidates(lakerace::running_binary()))
        looked += (looked.empty() ? "" : ", ") + candidate.string();
    lakerace::debug_log::error(
        std::string("lakerace: cannot find the content directory; looked for ") +
        lakerace::kContentMarker + " in: " + looked + "; give it with --content DIR");
    return false;
}

}  // namespace

// Declares the options, parses them, then runs one command and returns its exit status. The
// options are bound by reference to local variables, which hold their defaults until parse fills
// them in.
int main(int argc, char** argv) {
    using namespace lakerace;
    // Comes before everything else because listing the types and loading scenes both depend on a
    // filled registry.
    register_game_types(type_registry());

    CLI::App app{"lakerace: an arcade car racing game on a lake circuit"};
    // At most one subcommand is accepted; with none, control reaches the game at the end.
    app.require_subcommand(0, 1);
    std::string data_dir;
    app.add_option("--data-dir", data_dir,
                   "Where saved progress lives (default $XDG_DATA_HOME/lakerace, else "
                   "~/.local/share/lakerace)");
    // Found before the options are declared, so that --help can show it as the default. It may be
    // empty, which have_content reports once a command needs the content.
    std::string content = default_content_dir().string();
    app.add_option("--content", content,
                   "The content root (scenes, templates, assets); by default the one beside the "
                   "binary, in its build tree or under its install prefix")
        ->capture_default_str();
    bool offline = false;
    app.add_flag("--offline", offline, "Run as if the device had no internet connection");
    GameOptions game;
    app.add_flag("--headless", game.headless,
                 "Run without a window: boot the menu and show the headless demo race");
    std::string screenshot;
    app.add_option("--screenshot", screenshot,
                   "Open the window, draw --frames frames, write the last to this PNG and quit");
    // At least one frame is required, so that there is a last one to write.
    app.add_option("--frames", game.frames, "Frames to draw before --screenshot")
        ->check(CLI::Range(1, 1000000))
        ->capture_default_str();
    bool verbose = false;
    app.add_flag("--verbose", verbose,
                 "Also print the game's log lines here (they always go to the log file, " +
                     default_log_file().string() + ")");
    app.add_flag("--fullscreen", game.fullscreen, "Open the window fullscreen");
    std::string size;
    app.add_option("--size", size, "The window's size in window units, WxH (default 1280x720)")
        ->check(
            [](const std::string& text) {
                // CLI11 takes an empty string from a check as success and other text as the error
                // message. Using parse_window_size here means that a size which passes can also be
                // read after parsing.
                return parse_window_size(text) ? std::string()
                                               : "--size takes WxH with each side 64 to 16384, "
                                                 "e.g. 1280x720; got \"" +
                                                     text + "\"";
            },
            "WxH");
    app.set_version_flag("--version", std::string("lakerace ") + LAKERACE_VERSION);
    app.add_option("--scene", game.scene,
                   "Start in this scene of the build list instead of the menu (for looking at "
                   "a scene; the race scene races level 1)");

    CLI::App* types = app.add_subcommand(
        "types", "List the component types a scene may use, with fields and operations");
    std::string type_name;
    types->add_option("NAME", type_name, "Show only this type");

    CLI::App* check = app.add_subcommand(
        "check-content", "Load every scene and template of the build list and report errors");
    // check-content has a --content option of its own, kept in its own string, which starts from
    // the same default root.
    std::string check_content = content;
    check->add_option("--content", check_content, "The content root")->capture_default_str();
    std::vector<std::string> check_files;
    check->add_option("FILE", check_files, "Also check these scene or template files");

    const std::unique_ptr<ScriptSubcommand> script = ScriptSubcommand::add(app, content);

    CLI::App* demo = app.add_subcommand(
        "demo", "Run a championship race headless, driven by the autopilot, and print it");
    DemoRaceOptions demo_options;
    // The upper limit is left open because the number of levels is known only once the race scene
    // is loaded; a level beyond the table is refused then.
    demo->add_option("--level", demo_options.level,
                     "The championship level, 1 to the race scene's last")
        ->check(CLI::Range(1, std::numeric_limits<int>::max()))
        ->capture_default_str();

    CLI::App* lab = app.add_subcommand(
        "lab", "Run championship races headless with the autopilot and print their figures");
    RaceLabOptions lab_options;
    lab->add_option("--races", lab_options.races, "Races per level")
        ->check(CLI::Range(1, 10000))
        ->capture_default_str();
    // Unlike in demo, 0 is allowed here, as the way to ask for all the levels.
    lab->add_option("--level", lab_options.level,
                    "The championship level, 1 to the race scene's last; 0: all of them")
        ->check(CLI::Range(0, std::numeric_limits<int>::max()))
        ->capture_default_str();
    lab->add_option("--skill", lab_options.skill, "The autopilot's pace, 0.5 to 1.0")
        ->check(CLI::Range(0.5, 1.0))
        ->capture_default_str();
    // No default is captured for the help text, since the value comes from the scene when the
    // option is absent.
    lab->add_option("--caution", lab_options.caution,
                    "The share of grip the autopilot keeps in hand in bends, 0 to 0.9; by "
                    "default the scene's")
        ->check(CLI::Range(0.0, 0.9));
    // Counted from 1 for the user, while HeadlessRace::load counts garage cars from 0. That leaves
    // 0 free to mean each car in turn.
    lab->add_option("--car", lab_options.car,
                    "The player's garage car, from 1 (the race scene has them); 0: each in turn")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    lab->add_flag("--full-throttle", lab_options.full_throttle,
                  "The autopilot holds the pedal down and never brakes, as a newcomer does");
    // The transformer replaces the word with its enum value before it is stored. Case is ignored,
    // so "Hard" gives Difficulty::hard, and a word outside the map, such as "fast", is a usage
    // error.
    lab->add_option("--difficulty", lab_options.difficulty,
                    "The rivals' difficulty: easy, normal (the level table) or hard")
        ->transform(CLI::CheckedTransformer(
            std::map<std::string, Difficulty>{{"easy", Difficulty::easy},
                                              {"normal", Difficulty::normal},
                                              {"hard", Difficulty::hard}},
            CLI::ignore_case));
    lab->add_flag("--alone", lab_options.alone,
                  "The computer cars leave the circuit at the go: the player's car laps alone");
    lab->add_flag("--stopping", lab_options.stopping,
                  "No races: each car from 100 km/h to a stop with the brake held, in metres");
    lab->add_option("--seed", lab_options.seed,
                    "Race N of the run is raced with the race seed SEED + N")
        ->capture_default_str();

    try {
        // CLI11 reports --help and --version by throwing too. Success derives from ParseError, so
        // it must be caught first, or asking for help would end with the usage error status.
        app.parse(argc, argv);
    } catch (const CLI::Success& done) {  // --help and --version
        return app.exit(done);
    } catch (const CLI::ParseError& usage) {
        (void)app.exit(usage);
        // The exit call above prints the message; its own status is dropped, so each kind of usage
        // error ends with 2.
        return kUsageError;
    }

    // A subcommand converts to true when it was given on the command line. This one reads only the
    // registry, so it needs no content directory.
    if (*types)
        return run_types_command(type_name, std::cout, std::cerr);
    if (*check) {
        // Checks the subcommand's own root, not the program's. This command and the two around it
        // return before the game log is opened, so they leave the log file alone.
        if (!have_content(check_content))
            return 1;
        std::vector<std::filesystem::path> files(check_files.begin(), check_files.end());
        return run_check_content_command(check_content, files, std::cout);
    }
    if (script && script->chosen())
        return have_content(script->content()) ? script->run(std::cout, std::cerr) : 1;
    // Opened first, so whatever stops the start is in the log too.
    ScopedGameLog log(default_log_file(), verbose, std::cerr);
    // The game, demo and lab share this root, so one check serves all three.
    if (!have_content(content))
        return 1;
    if (*demo)
        return run_demo_race(content, demo_options, std::cout, std::cerr);
    if (*lab)
        return run_race_lab(content, lab_options, std::cout, std::cerr);
    // These three are copied over by hand, as their options are bound to separate locals; the rest
    // of the game options were parsed straight into the struct.
    game.data_dir = data_dir;
    game.offline = offline;
    game.screenshot = screenshot;
    // Without --size the text is empty and does not parse, so 1280 by 720 stays. With "1920x1080"
    // the tie sets width to 1920 and height to 1080.
    if (std::optional<std::pair<int, int>> window_size = parse_window_size(size))
        std::tie(game.width, game.height) = *window_size;
    // Reached only when no subcommand was given. The log declared above lives until this returns,
    // so it covers the whole game.
    return run_game_command(content, game, std::cout, std::cerr);
}
