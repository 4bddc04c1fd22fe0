/*
 * Runs text scripts through the built-in and race commands against the lake race scene and checks
 * the status that comes back. One test plays a whole lost race by setting laps and waiting; the
 * other feeds single faulty lines and compares the full error text. Commands, context and scene
 * belong to the fixture, so what one script loads is still there for the next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/script/builtin_script_commands.h"
#include "platform/script/script_commands.h"
#include "platform/script/script_context.h"
#include "platform/script/script_runner.h"
#include "race/race_fixture.h"
#include "race/race_scene.h"
#include "race/race_script_commands.h"

namespace lakerace {
namespace {

using testing::RaceScene;

class RaceScriptCommandsTest : public testing::RaceFixture {
  protected:
    // The context works on the fixture's own engine, clock, prefs and log. Both command sets are
    // registered here, before a script runs, because the scripts mix them: "load" and "wait"
    // beside "set laps".
    RaceScriptCommandsTest() : context_(engine_, clock_, *prefs_, log_.sink()) {
        register_builtin_script_commands(commands_);
        register_race_script_commands(commands_);
        add_scene("race_track_lake", [this](Scene& scene) { race_.build(scene); });
    }

    // A new runner reads each text, so its line count starts again at 1 while the loaded scene
    // stays. The name given here is the prefix in messages such as "race.script:1:".
    Status run(const std::string& script) {
        ScriptRunner runner(commands_, context_);
        return runner.run_text(script, "race.script");
    }

    ScriptCommands commands_;
    ScriptContext context_;
    RaceScene race_;
};

TEST_F(RaceScriptCommandsTest, AScenarioLosesLevel2WithoutDriving) {
    // Setting Rival1 to 2 laps shows FirstLap and leaves StopCar1 pending, so the car is still
    // dynamic one frame later and kinematic after 3.1 game seconds. Rival3's second lap then
    // brings up the failed panel, while gameOver stays 0 and level2Count stays 6.
    Status status = run(R"(
prefs set Mode 2
prefs set Level 2
load race_track_lake
wait frames 1
expect shared firstthreelevelSound frstthreelevelStatus true
expect pending /Race GameManager Animated22 1
set shared GameManager level2Count 6
set laps /Race/Rival1 2
wait frames 1
expect active /Race/FirstLap
expect pending /Race GameManager StopCar1 1
expect dynamic /Race/Rival1
wait game 3.1
expect kinematic /Race/Rival1
set laps /Race/Rival3 2
wait frames 1
expect active /Race/FailedPanel
expect shared GameManager gameOver 0
expect shared GameManager level2Count 6
)");
    EXPECT_TRUE(status.ok()) << status.message();
}

TEST_F(RaceScriptCommandsTest, BadLinesSayWhatIsWrong) {
    // The cases below name objects and components of this loaded scene, so the test ends here if
    // loading fails.
    ASSERT_TRUE(run("load race_track_lake\nwait frames 1").ok());
    const std::pair<const char*, const char*> cases[] = {
        {"expect shared GameManager gameOver 1",
         "race.script:1: expected GameManager.gameOver to be 1, found 0"},
        {"expect shared Garage count 0", "race.script:1: unknown component type \"Garage\""},
        {"set shared GameManager selectLevel 3",
         "race.script:1: GameManager has no class-wide field \"selectLevel\""},
        {"set shared GameManager gameOver yes", "race.script:1: \"yes\" is not a whole number"},
        {"set laps /Race/PlayerBody 2", "race.script:1: \"/Race/PlayerBody\" has no CarAIControl"},
        {"set laps /Race/Rival1 -1", "race.script:1: \"-1\" is not a lap count of 0 or more"},
        {"expect kinematic /Race/Rival2",
         "race.script:1: expected the RigidBody at /Race/Rival2 kinematic, found it dynamic"},
        {"expect pending /Race GameManager StopCar4 0",
         "race.script:1: GameManager has no operation \"StopCar4\""},
        {"expect pending /Race GameManager Animated22 1",
         "race.script:1: expected 1 run(s) of GameManager.Animated22 on /Race pending, found 0"},
    };
    // The lines run one after another on the same scene, so a case must not depend on a change
    // made by an earlier one.
    for (auto [line, message] : cases) {
        SCOPED_TRACE(line);
        Status status = run(line);
        EXPECT_FALSE(status.ok());
        EXPECT_EQ(status.message(), message);
    }
}

}  // namespace
}  // namespace lakerace
