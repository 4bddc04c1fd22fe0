// Scenario scripts: a short scenario over real content files passes; a false expectation, a
// bad command or a bad argument stops the script with FILE:LINE and what was wrong.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/audio/headless_audio.h"
#include "platform/content/content_fixture.h"
#include "platform/core/log.h"
#include "platform/prefs/memory_prefs_store.h"
#include "platform/script/builtin_script_commands.h"
#include "platform/script/script_commands.h"
#include "platform/script/script_context.h"
#include "platform/script/script_runner.h"
#include "platform/ui/recording_gui_painter.h"
#include "support/param_name.h"

namespace lakerace::testing {
namespace {

// Logs who entered its trigger.
class TriggerLog : public Component {
  protected:
    // The name logged here is what the scripts look for, as in "entered by Player Car".
    void on_trigger_enter(SceneObject& entering) override {
        debug_log::info("entered by " + entering.name());
    }
};

// Logs once two seconds of game time and once one second of real time have passed.
class Timer : public Component {
  protected:
    // Both waits begin together and run side by side, so a script can stop game time and see only
    // the real-time one finish.
    void on_start() override {
        start_sequence(after_game_time());
        start_sequence(after_real_time());
    }

  private:
    Sequence after_game_time() {
        co_await wait_game(2.0);
        debug_log::info("game 2");
    }
    Sequence after_real_time() {
        co_await wait_real(1.0);
        debug_log::info("real 1");
    }
};

// Each test gets fresh content files, an engine and a runner. Nothing is loaded until a script
// says "load menu", and successive run() calls in one test go on with the same scene, prefs and
// log.
class ScriptRunnerTest : public ContentFixture {
  protected:
    // The component types and the audio backend are set up before any scene loads, since the menu
    // names TriggerLog, Timer and an AudioSource.
    ScriptRunnerTest() {
        type_registry().add<TriggerLog>("TriggerLog");
        type_registry().add<Timer>("Timer");
        register_builtin_script_commands(commands_);
        engine_.services().provide<AudioBackend>(std::make_shared<HeadlessAudio>());
        // Four bytes stand in for a sound, as the tests ask only whether the source is playing.
        write("assets/sounds/lake.wav", "RIFF");
        // The objects each serve some command: Start's click turns the title into "Go", Locked
        // refuses presses, Hidden is inactive, Sign is turned, Menu carries the Probe whose fields
        // are read and set, Finish logs who enters it. The failure messages further down quote
        // these values, such as count 3 and the turn 10 -50 0, so a change here has to be carried
        // over there.
        write_scene("menu", R"({ "scene": "menu", "objects": [
          { "name": "Canvas", "children": [
            { "name": "Title", "components": [{ "type": "TextLabel",
                                                "fields": { "text": "Lake Race" } }] },
            { "name": "Start", "components": [{ "type": "UiButton", "fields": { "onClick": [
              { "target": "/Canvas/Title", "component": "TextLabel", "operation": "SetText",
                "argument": "Go" } ] } }] },
            { "name": "Locked", "components": [{ "type": "UiButton",
                                                 "fields": { "interactable": false } }] } ] },
          { "name": "Hidden", "active": false },
          { "name": "Sign", "transform": { "rotation": [10, -50, 0] } },
          { "name": "Menu", "components": [{ "type": "Probe", "fields": { "count": 3 } },
                                           { "type": "Timer" }] },
          { "name": "Music", "components": [{ "type": "AudioSource",
                                              "fields": { "clip": "sounds/lake.wav" } }] },
          { "name": "Finish", "components": [{ "type": "TriggerLog" }] },
          { "name": "Cars", "children": [{ "name": "Player Car" }, { "name": "Rival" }] } ] })");
        // An empty second scene is enough to show that a load leaves the menu behind.
        write_scene("garage", R"({ "scene": "garage", "objects": [] })");
        // These two names make up the build list; a load of another name fails, as the "../menu"
        // case shows.
        use_content({"menu", "garage"});
    }

    // The second argument is the file name that opens each failure message.
    Status run(const std::string& text) { return runner_.run_text(text, "scenario.script"); }

    // The context takes the prefs, and the runner takes the commands and the context, so they have
    // to be declared before it.
    ScriptCommands commands_;
    MemoryPrefsStore prefs_;
    ScriptContext context_{engine_, clock_, prefs_, log_.sink()};
    ScriptRunner runner_{commands_, context_};
};

// The first press lands on a button that is not interactable, and the title must stay as it was;
// the second fires onClick and changes it. Later, real time passes at time scale 0, so "real 1" is
// logged while "game 2" is not; with the scale back at 1, 2.1 s of game time brings the second
// line. Score was not written, so it reads as 0 and also counts as unset.
TEST_F(ScriptRunnerTest, AShortScenarioPasses) {
    Status status = run(R"(# the menu, its buttons, a trigger, time and prefs
prefs set Mode 2
prefs set Volume 0.5
load menu
expect scene menu
expect text /Canvas/Title "Lake Race"
expect button /Canvas/Locked enabled=true interactable=false
press /Canvas/Locked
expect text /Canvas/Title "Lake Race"
press /Canvas/Start
expect text /Canvas/Title Go
expect field /Menu Probe count 3
expect field /Menu Probe anchor Center
expect field /Menu Probe target none
expect field /Menu Probe thresholds [0, 0, 0]
call /Menu Probe Level 7
expect active /Canvas/Start
expect inactive /Hidden
expect playing /Music
trigger /Finish "/Cars/Player Car"   # no physics needed
expect log "entered by Player Car"
expect no log "entered by Rival"

wait frames 1
time-scale 0
wait real 1.1
expect log "real 1"
expect no log "game 2"
time-scale 1
wait game 2.1
expect log "game 2"

expect prefs Mode 2
expect prefs Volume 0.5
expect prefs Score 0
expect prefs Score unset
load garage
expect scene garage
)");
    EXPECT_TRUE(status.ok()) << status.message();
    // Comment lines and blank lines are not counted; a comment after a command does not add one
    // either.
    EXPECT_EQ(runner_.commands_run(), 35);
    // The script ended in the garage, which has no Menu object.
    EXPECT_THAT(component_at<Probe>("Menu"), ::testing::IsNull()) << "the menu has gone";
    // At 60 frames a second, the waits take 1 frame, then 1.1 s * 60 = 66, then 2.1 s * 60 = 126.
    // The total leaves no frame for the other commands, loads included.
    EXPECT_EQ(context_.frames_run(), 1 + 66 + 126);
    EXPECT_NEAR(engine_.time().real_time(), context_.frames_run() / 60.0, 1e-9)
        << "the real-time clock moves 1/60 s with every frame";
}

// Covers the kinds of value a script can write: numbers, true or false, text, an enum name, an
// object path and a single array element. The same path form fills an object reference (target) or
// a component reference (label), depending on the field's type.
TEST_F(ScriptRunnerTest, SetFieldWritesTheComponent) {
    Status status = run(R"(load menu
set field /Menu Probe count 4
set field /Menu Probe speed -2.5
set field /Menu Probe visible true
set field /Menu Probe title "Lake Race"
set field /Menu Probe anchor TopLeft
set field /Menu Probe target /Canvas/Start
set field /Menu Probe label /Canvas/Title
set field /Menu Probe thresholds[2] 7
set field /Menu Probe enabled false
expect field /Menu Probe thresholds[2] 7
expect field /Menu Probe thresholds [0, 0, 7]
expect field /Menu Probe enabled false
)");
    // Stops here on failure, since the checks below read the component the script was to change.
    ASSERT_TRUE(status.ok()) << status.message();
    Probe* probe = component_at<Probe>("Menu");
    ASSERT_THAT(probe, ::testing::NotNull());
    EXPECT_EQ(probe->count, 4);
    EXPECT_FLOAT_EQ(probe->speed, -2.5f);
    EXPECT_TRUE(probe->visible);
    EXPECT_EQ(probe->title, "Lake Race");
    EXPECT_EQ(probe->anchor, UiAnchor::kTopLeft);
    // Scene lookups in C++ take the path without the leading slash that scripts need.
    EXPECT_EQ(probe->target.get(), active_scene().find("Canvas/Start"));
    EXPECT_EQ(probe->label.get(), component_at<TextLabel>("Canvas/Title"));
    // Writing thresholds[2] leaves the other two elements at 0.
    EXPECT_EQ(probe->thresholds, (std::array<int, 3>{0, 0, 7}));
    EXPECT_FALSE(probe->enabled());
    EXPECT_FALSE(probe->is_running()) << "switched off as content's enabled: false would";

    // A second script continues on the loaded scene: "none" clears the reference, and enabling the
    // component sets it running again.
    ASSERT_TRUE(run("set field /Menu Probe target none\nset field /Menu Probe enabled true").ok());
    EXPECT_EQ(probe->target.get(), nullptr);
    EXPECT_TRUE(probe->is_running());
}

// Puts the game into a known state from C++ and then checks it with expectations alone. The Sign
// is turned -50 about y, so 310 names the same turn, while -49 is one degree off and passes only
// with the tolerance of 1.01 written after it.
TEST_F(ScriptRunnerTest, ExpectationsReadTheStateOfTheGameDirectly) {
    ASSERT_TRUE(run("load menu").ok());
    // Logged before the script starts; "expect error" still finds it, because the capture belongs
    // to the fixture and not to a single run.
    debug_log::error("the lake is dry");
    // No frame runs between this and "expect missing", so a destroyed object has to count as gone
    // at once.
    active_scene().find("Cars/Rival")->destroy();
    Status status = run(R"(# turns compare as rotations: -50 and 310 about y are one turn
expect rotation /Sign 10 -50 0
expect rotation /Sign 10 310 0
expect rotation /Sign 10 -49 0 1.01
expect rotation /Canvas 0 0 0
expect time-scale 1
time-scale 0
expect time-scale 0
time-scale 1
expect missing /Cars/Rival
expect missing /Canvas/Nope
expect error "the lake is dry"
trigger /Finish "/Cars/Player Car"
trigger /Finish "/Cars/Player Car"
expect log count 2 "entered by Player Car"
expect log count 0 "entered by Rival"
frame-rate 30
wait real 1.1
expect log "real 1"
)");
    EXPECT_TRUE(status.ok()) << status.message();
    // At 30 frames a second, 1.1 s takes 33 frames; at the usual 60 it would take 66.
    EXPECT_EQ(context_.frames_run(), 33);
    EXPECT_NEAR(engine_.time().real_time(), 1.1, 1e-9);
    // The frame rate sets the length of each step, so game time also moves by 1/30 s a frame.
    EXPECT_NEAR(engine_.time().game_delta(), 1.0 / 30, 1e-9);
}

TEST_F(ScriptRunnerTest, ScreenSetsTheSizeTheGuiLaysOutFor) {
    // The screen command works on this painter and fails without one, as a case of the failure
    // test shows. It starts at 1920x1080 so that the change to 1280x720 can be seen.
    auto painter = std::make_shared<RecordingGuiPainter>(engine_.time(), 1920, 1080);
    engine_.services().provide(painter);
    ASSERT_TRUE(run("screen 1280x720").ok());
    EXPECT_EQ(painter->screen_width(), 1280);
    EXPECT_EQ(painter->screen_height(), 720);
    // In turn: no height, a zero width, a fraction, a width just too large, and no numbers at all.
    for (const char* size : {"1280", "0x720", "1280.5x720", "16385x720", "wide"}) {
        SCOPED_TRACE(size);
        EXPECT_FALSE(run(std::string("screen ") + size).ok());
    }
    EXPECT_EQ(painter->screen_width(), 1280) << "a refused size changes nothing";
}

// One case: the script lines to run after the menu has loaded, and the entire message expected,
// file and line included. The script may hold several lines, and the failing one must be the last
// that runs.
struct Failure {
    const char* script;
    const char* message;
};

// Adds the parameter to the scenario fixture, so that each case starts from a freshly built engine
// and menu.
class ScriptFailureTest : public ScriptRunnerTest, public ::testing::WithParamInterface<Failure> {};

TEST_P(ScriptFailureTest, StopsAtTheFirstFailureWithFileAndLine) {
    // Needed by the case that finds its error line "only as a warning"; the other cases do not
    // look for it.
    debug_log::warning("the lake is low");
    Status status = run(std::string("load menu\n") + GetParam().script + "\nprefs set After 1\n");
    ASSERT_FALSE(status.ok());
    // The whole text is compared, so rewording a message in a command means changing its case
    // below.
    EXPECT_EQ(status.message(), GetParam().message);
    EXPECT_FALSE(prefs_.has_key("After")) << "nothing after the failure runs";
}

// The cases go from false expectations through unknown commands, bad paths and malformed arguments
// to values that do not fit a field. Some need a line of their own first: a wait for game time at
// scale 0 could never finish, so it fails and says how much was left, here the full 1.000 s. The
// Sign case without a tolerance is 1.00 degree off against the default of 0.01. Test names are
// built from the script text and the case's index.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptFailureTest,
    ::testing::Values(
        Failure{"# a comment\nexpect text /Canvas/Title Start",
                "scenario.script:3: expected /Canvas/Title to show \"Start\", found \"Lake "
                "Race\""},
        Failure{"expect field /Menu Probe count 4",
                "scenario.script:2: expected Probe.count on /Menu to be 4, found 3"},
        Failure{"expect field /Menu Probe speed 2.5",
                "scenario.script:2: expected Probe.speed on /Menu to be 2.5, found 0"},
        Failure{"expect field /Menu Probe thresholds [1, 2, 3]",
                "scenario.script:2: expected Probe.thresholds on /Menu to be [1, 2, 3], found "
                "[0, 0, 0]"},
        Failure{"expect button /Canvas/Locked interactable=true",
                "scenario.script:2: expected /Canvas/Locked interactable=true, found "
                "interactable=false"},
        Failure{"expect active /Hidden",
                "scenario.script:2: expected /Hidden active, found it inactive"},
        Failure{"expect prefs Mode 2",
                "scenario.script:2: expected prefs \"Mode\" = 2, found 0 (not set)"},
        Failure{"expect log \"P\"",
                "scenario.script:2: expected the log line \"P\", found no such line"},
        Failure{"expect scene garage",
                "scenario.script:2: expected scene \"garage\", found \"menu\""},
        Failure{"expect silent /Music",
                "scenario.script:2: expected /Music silent, found it playing"},
        Failure{"jump 3",
                "scenario.script:2: unknown command \"jump\" (lakerace script --help lists the "
                "commands)"},
        Failure{"press", "scenario.script:2: usage: press PATH"},
        Failure{"press /Canvas/Nope",
                "scenario.script:2: no object at \"/Canvas/Nope\" in scene \"menu\" or among the "
                "objects kept across scenes"},
        Failure{"press /Menu", "scenario.script:2: /Menu has no UiButton"},
        Failure{"expect text /Canvas/Title \"Lake",
                "scenario.script:2: a quoted word is not "
                "closed with \""},
        Failure{"wait frames many", "scenario.script:2: \"many\" is not a whole number of frames"},
        Failure{"call /Menu Probe Level two",
                "scenario.script:2: Probe.Level takes int, not \"two\""},
        Failure{"time-scale 0\nwait game 1",
                "scenario.script:3: game time stands still at time scale 0, 1.000 s short of "
                "the wait"},
        Failure{"expect field /Menu Probe thresholds[3] 0",
                "scenario.script:2: Probe.thresholds[3] is out of range: Probe.thresholds has 3 "
                "element(s)"},
        Failure{"expect field /Menu Probe count[0] 0",
                "scenario.script:2: Probe.count holds one int, not an array or list"},
        Failure{"expect field /Menu Probe thresholds[x] 0",
                "scenario.script:2: \"thresholds[x]\" is not a field name, or a name and an "
                "index like \"thresholds[2]\""},
        Failure{"expect field /Menu Probe enabled false",
                "scenario.script:2: expected Probe.enabled on /Menu to be false, found true"},
        Failure{"expect field /Menu Probe lap 1", "scenario.script:2: Probe has no field \"lap\""},
        Failure{"expect field /Menu Rival count 1",
                "scenario.script:2: unknown component type \"Rival\""},
        Failure{"set field /Menu Probe count 2.5",
                "scenario.script:2: \"2.5\" is not a whole number"},
        Failure{"set field /Menu Probe anchor Middle",
                "scenario.script:2: \"Middle\" is not a UiAnchor (TopLeft, Top, TopRight, Left, "
                "Center, Right, BottomLeft, Bottom, BottomRight, Stretch)"},
        Failure{"set field /Menu Probe label /Menu", "scenario.script:2: /Menu has no TextLabel"},
        Failure{"set field /Menu Probe cars[0] /Menu",
                "scenario.script:2: Probe.cars[0] is out of range: Probe.cars has 0 element(s)"},
        Failure{"set field /Menu Probe music sounds/lake.wav",
                "scenario.script:2: a script cannot set a sound field; it sets numbers, "
                "true/false, texts, enum names, object paths and single elements like FIELD[0]"},
        Failure{"expect rotation /Sign 10 -49 0",
                "scenario.script:2: expected /Sign turned 10 -49 0, found 10.00 -50.00 0.00 (1.00 "
                "degrees off, more than 0.01)"},
        Failure{"expect rotation /Sign 10 -49 zero",
                "scenario.script:2: \"zero\" is not a number of degrees"},
        Failure{"expect rotation /Sign 10 -49 0 -1",
                "scenario.script:2: \"-1\" is not a tolerance from 0 to 180 degrees"},
        Failure{"time-scale 0.5\nexpect time-scale 1",
                "scenario.script:3: expected time scale 1, found 0.5"},
        Failure{"expect missing /Canvas/Title",
                "scenario.script:2: expected no object at /Canvas/Title, found one (active)"},
        Failure{"expect missing /Hidden",
                "scenario.script:2: expected no object at /Hidden, found one (inactive)"},
        Failure{"expect missing Canvas/Nope",
                "scenario.script:2: \"Canvas/Nope\" is not an object path; write it from the "
                "root, like \"/Canvas/Title\""},
        Failure{
            "trigger /Finish \"/Cars/Player Car\"\nexpect log count 2 \"entered by Player Car\"",
            "scenario.script:3: expected the log line \"entered by Player Car\" 2 time(s), "
            "found it 1 time(s)"},
        Failure{"expect log count -1 x", "scenario.script:2: \"-1\" is not a count of 0 or more"},
        Failure{"expect error \"the lake is low\"",
                "scenario.script:2: expected the error line \"the lake is low\", found it only "
                "as a warning"},
        Failure{"expect error \"entered by Rival\"",
                "scenario.script:2: expected the error line \"entered by Rival\", found no such "
                "line"},
        Failure{"frame-rate 0",
                "scenario.script:2: \"0\" is not a frame rate from 1 to 1000 frames a second"},
        Failure{"screen 1280x720",
                "scenario.script:2: the screen command needs the recording GUI painter of a "
                "script run"},
        Failure{"load ../menu",
                "scenario.script:2: scene \"../menu\" is not in the build list; staying in the "
                "current scene"}),
    testing::NameByTextAndIndex<&Failure::script>());

// The runner was built before these commands were added and still finds them, so it must look in
// the same command table and not in a copy taken earlier.
TEST_F(ScriptRunnerTest, ALaterModuleAddsItsOwnCommands) {
    // Both lambdas hold this local by reference, so the commands may run only while this test body
    // is active.
    int laps = 0;
    // The name has two words, and the arguments start after it: in "expect laps 2", args[0] is
    // "2".
    commands_.add(
        {"expect laps", "N", "the laps driven", 1, 1, [&](const ScriptArgs& args, ScriptContext&) {
             // The numbers are compared as text, so "2" matches two laps but "02" would not.
             return std::to_string(laps) == args[0]
                        ? Status::success()
                        : Status::failure("expected " + args[0] + " laps");
         }});
    commands_.add({"drive lap", "", "drives one lap", 0, 0, [&](const ScriptArgs&, ScriptContext&) {
                       ++laps;
                       return Status::success();
                   }});
    EXPECT_TRUE(run("drive lap\ndrive lap\nexpect laps 2").ok());
    // The count is still 2 from the run before. The command returns only its own words; the file
    // and line are put in front by the runner.
    EXPECT_EQ(run("expect laps 3").message(), "scenario.script:1: expected 3 laps");
}

}  // namespace
}  // namespace lakerace::testing
