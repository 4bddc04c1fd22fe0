// The designer commands of the lakerace program, run in-process: types, check-content and
// script, and the headless game run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "app/check_content_command.h"
#include "app/content_setup.h"
#include "app/game_command.h"
#include "app/game_script_commands.h"
#include "app/game_types.h"
#include "app/script_command.h"
#include "app/types_command.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/script/script_commands.h"
#include "support/test_files.h"

namespace lakerace {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class AppCommandsTest : public ::testing::Test {
  protected:
    // The commands look up component types and script commands by name, so both registrations have
    // to be done before a test runs one.
    AppCommandsTest() {
        register_game_types(type_registry());
        register_game_script_commands(script_commands());
    }

    // Writes `text` to `relative` under the scratch directory and returns its path.
    std::filesystem::path write(const std::filesystem::path& relative, const std::string& text) {
        std::filesystem::path path = dir_.path() / relative;
        // Creates the missing parent directories, so a test can name a nested path directly.
        // Writing to the same path again replaces the text, which the broken build list below
        // depends on.
        std::filesystem::create_directories(path.parent_path());
        write_file(path, text);
        return path;
    }
    std::filesystem::path content() const { return dir_.path() / "content"; }

    // The streams collect output across all commands of one test, so a test that compares the
    // whole text of a later command first clears them with str("").
    TempDir dir_;
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(AppCommandsTest, TypesListsFieldsAndOperationsOnePerLine) {
    EXPECT_EQ(run_types_command("UiButton", out_, err_), 0);
    EXPECT_THAT(
        lines_of(out_.str()),
        ElementsAre("UiButton", "  field enabled: bool [every component]",
                    "  field interactable: bool", "  field onClick: hook", "  operation Press()",
                    "  operation SetInteractable(bool)", "  operation SetEnabled(bool)"));

    // An empty name lists all types. Type names start in the first column and their members are
    // indented, which is how the loop below picks out the names.
    out_.str("");
    EXPECT_EQ(run_types_command("", out_, err_), 0);
    std::vector<std::string> names;
    for (const std::string& line : lines_of(out_.str())) {
        if (line.front() != ' ')
            names.push_back(line);
    }
    // Checks for a subset, so registering another component type does not break the test; the
    // order is checked apart from it.
    EXPECT_THAT(names, ::testing::IsSupersetOf(
                           {"AudioSource", "TextLabel", "UiButton", "UiImage", "UiLayout"}));
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));

    // The name must match exactly: "Button" does not find UiButton. The message goes to the error
    // stream and the exit code is 1.
    EXPECT_EQ(run_types_command("Button", out_, err_), 1);
    EXPECT_EQ(err_.str(), "lakerace types: no component type named \"Button\"\n");
}

TEST_F(AppCommandsTest, CheckContentReportsEveryErrorAndFails) {
    write("content/build_list.json",
          R"({ "scenes": ["menu", "garage"], "templates": ["AdsController"] })");
    write("content/scenes/menu.json", R"({ "scene": "menu", "objects": [{ "name": "Title" }] })");
    write("content/scenes/garage.json", R"({ "scene": "garage", "objects": [
  { "name": "Select", "components": [{ "type": "UiButton", "fields": {
    "interactable": 1 } }] },
  { "name": "Select" } ] })");
    std::filesystem::path draft = write("draft.json", R"({ "scene": "draft", "objects": [
  { "name": "Car", "components": [{ "type": "Wheel" }] } ] })");

    // Files come in the order scenes, templates, extra files. The count of 4 is menu, garage, the
    // missing template and the draft; the errors are 2 in garage and 1 each in the last two.
    EXPECT_EQ(run_check_content_command(content(), {draft}, out_), 1);
    std::string root = content().string();
    EXPECT_THAT(
        lines_of(out_.str()),
        ElementsAre(root + "/scenes/garage.json:4: /Select: duplicate object path (also at line "
                           "2); a reference could not tell them apart",
                    root + "/scenes/garage.json:3: /Select: UiButton.interactable: expected true "
                           "or false, got the whole number 1",
                    root + "/templates/AdsController.json: cannot read the file: No such file or "
                           "directory",
                    draft.string() + ":2: /Car: unknown component type \"Wheel\" (lakerace "
                                     "types lists them)",
                    "lakerace check-content: 4 files checked under " + root + ": 4 errors"));
}

TEST_F(AppCommandsTest, CheckContentPassesCleanContentAndRefusesABrokenBuildList) {
    write("content/build_list.json", R"({ "scenes": ["menu"] })");
    write("content/scenes/menu.json", R"({ "scene": "menu", "objects": [] })");
    EXPECT_EQ(run_check_content_command(content(), {}, out_), 0);
    // The build list itself is not counted, so one scene gives "1 file", in the singular.
    EXPECT_EQ(out_.str(), "lakerace check-content: 1 file checked under " + content().string() +
                              ": no errors\n");

    out_.str("");
    // The comma before the closing brace is not valid JSON. Without a readable build list the
    // command fails and names that file.
    write("content/build_list.json", R"({ "scenes": ["menu"], })");
    EXPECT_EQ(run_check_content_command(content(), {}, out_), 1);
    EXPECT_THAT(out_.str(), HasSubstr("/build_list.json:1: JSON syntax error"));
}

TEST_F(AppCommandsTest, CheckContentReportsTheProblemsAScenesStartLogs) {
    // The circuit list of the game control is read only in championship level 1.
    write("content/build_list.json", R"({ "scenes": ["menu", "race"] })");
    write("content/scenes/menu.json", R"({ "scene": "menu", "objects": [
  { "name": "Control", "components": [{ "type": "gameControl", "fields": {
    "LapsCarPath": ["/Circuit"] } }] },
  { "name": "Circuit" } ] })");
    // Both scene files are well formed and their types are known, so this error shows up only when
    // the scene is started. The menu's list has an element 0; the race leaves its own empty, and
    // so only the race is reported, with scene and level in place of a file and line.
    write("content/scenes/race.json", R"({ "scene": "race", "objects": [
  { "name": "Canvas", "children": [
    { "name": "Control", "components": [{ "type": "gameControl" }] } ] } ] })");
    EXPECT_EQ(run_check_content_command(content(), {}, out_), 1);
    EXPECT_THAT(lines_of(out_.str()),
                ElementsAre("race (championship level 1): gameControl on \"Canvas/Control\": "
                            "LapsCarPath has no element 0 (it holds 0)",
                            "lakerace check-content: 2 files checked under " + content().string() +
                                ": 1 error"));
}

TEST_F(AppCommandsTest, ScriptPassesOrFailsWithFileLineAndTheLogBeforeIt) {
    std::filesystem::path passing = write("pass.script", "load Loadingscene\nwait frames 2\n");
    EXPECT_EQ(run_script_command(passing, default_content_dir(), {}, out_, err_), 0) << err_.str();
    // Two commands, load and wait; the wait accounts for the 2 frames.
    EXPECT_EQ(out_.str(), passing.string() + ": passed (2 commands, 2 frames)\n");

    std::filesystem::path failing =
        write("fail.script", "load garage\nload nowhere\nexpect scene garage\n");
    EXPECT_EQ(run_script_command(failing, default_content_dir(), {}, out_, err_), 1);
    EXPECT_THAT(lines_of(err_.str()),
                ElementsAre(failing.string() + ":2: scene \"nowhere\" is not in the build list; "
                                               "staying in the current scene",
                            "the log up to there:",
                            "  error: scene \"nowhere\" is not in the build list; staying in "
                            "the current scene"));
}

// Exit code 2 means that no script could be run, as against 1 for a script that ran and failed. A
// file holding only comments and blank lines counts as having no commands.
TEST_F(AppCommandsTest, ScriptRefusesWhatIsNotAScriptWithExitTwo) {
    std::filesystem::create_directory(dir_.path() / "scripts");
    const struct {
        std::filesystem::path file;
        const char* reason;
    } cases[] = {
        {dir_.path() / "scripts", "is a directory"},
        {dir_.path() / "missing.script", "no such file"},
        {write("empty.script", ""), "has no commands"},
        {write("comments.script", "# only a note\n\n   \n"), "has no commands"},
    };
    for (const auto& c : cases) {
        // New streams for each case, so the single expected line cannot be mixed with the message
        // of an earlier case.
        std::ostringstream out, err;
        EXPECT_EQ(run_script_command(c.file, default_content_dir(), {}, out, err), 2) << c.file;
        EXPECT_THAT(lines_of(err.str()),
                    ElementsAre(AllOf(HasSubstr(c.file.string()), HasSubstr(c.reason))));
        EXPECT_EQ(out.str(), "") << c.file;
    }
}

TEST_F(AppCommandsTest, ScriptPrefsAreFreshUnlessADataDirIsGiven) {
    std::filesystem::path store = write("store.script", "prefs set Level 3\n");
    std::filesystem::path check = write("check.script", "expect prefs Level 3\n");
    std::filesystem::path data = dir_.path() / "data";

    EXPECT_EQ(run_script_command(store, default_content_dir(), data, out_, err_), 0);
    EXPECT_EQ(run_script_command(check, default_content_dir(), data, out_, err_), 0) << err_.str();
    // The same check passes with the data directory and fails without it: a run with no directory
    // starts from empty prefs, where Level reads 0, and does not see the 3 stored before.
    EXPECT_EQ(run_script_command(check, default_content_dir(), {}, out_, err_), 1);
    EXPECT_THAT(err_.str(), HasSubstr("expected prefs \"Level\" = 3, found 0 (not set)"));
}

TEST_F(AppCommandsTest, TheGameRunsItsFirstSceneHeadless) {
    // The capture has to exist before the game runs, because the start message and the load
    // failure are read from the log and not from the output streams.
    ScopedLogCapture log;
    const GameOptions headless{.data_dir = dir_.path() / "data", .offline = true, .headless = true};
    EXPECT_EQ(run_game_command(default_content_dir(), headless, out_, err_), 0) << err_.str();
    EXPECT_TRUE(
        log.sink().contains("lakerace: scene \"Loadingscene\" started with the saved progress"));
    EXPECT_THAT(out_.str(), ::testing::HasSubstr("level 1 won"));

    // The build list names a scene whose file was not written, so the game cannot load its first
    // scene and returns 1.
    write("content/build_list.json", R"({ "scenes": ["menu"] })");
    EXPECT_EQ(run_game_command(content(), headless, out_, err_), 1);
    EXPECT_THAT(log.sink().lines().back().text,
                HasSubstr("scene \"menu\" was not loaded: " + content().string() +
                          "/scenes/menu.json: cannot read the file"));
}

TEST(WindowSizeTest, OnlyTwoSidesInRangeJoinedByAnXAreASize) {
    using Size = std::optional<std::pair<int, int>>;
    // 64 is accepted and 63 is not, so the lower limit includes 64. The separator must be a small
    // x with no spaces, and 99999999999, too large for a 32-bit int, must give no size instead of
    // a wrapped number.
    const std::vector<std::pair<std::string, Size>> cases = {
        {"1280x720", std::pair{1280, 720}},
        {"64x16384", std::pair{64, 16384}},
        {"800X600", std::nullopt},
        {"800x", std::nullopt},
        {"x600", std::nullopt},
        {"63x600", std::nullopt},
        {"800x600x2", std::nullopt},
        {"-800x600", std::nullopt},
        {"800 x600", std::nullopt},
        {"99999999999x600", std::nullopt},
    };
    for (const auto& [text, size] : cases)
        EXPECT_EQ(parse_window_size(text), size) << text;
}

}  // namespace
}  // namespace lakerace
