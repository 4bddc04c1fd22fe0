// The garage and the menu's level panel as content authors them, in scene files, driven by a
// scenario script: every name content and scripts use reaches the components.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "garage/garage_types.h"
#include "menu/menu_types.h"
#include "platform/content/content_fixture.h"
#include "platform/prefs/memory_prefs_store.h"
#include "platform/script/builtin_script_commands.h"
#include "platform/script/script_commands.h"
#include "platform/script/script_context.h"
#include "platform/script/script_runner.h"

namespace lakerace::testing {
namespace {

// Both scenes are written as JSON in the constructor and then driven by script text, so a
// component type, field or operation whose registered name changes fails here although the C++
// still compiles.
class GarageScenarioTest : public ContentFixture {
  protected:
    GarageScenarioTest() {
        // The garage needs both registrations: its Carousel carries BackButtons, a menu type,
        // beside CarGarageButton.
        register_menu_types(type_registry());
        register_garage_types(type_registry());
        register_builtin_script_commands(commands_);
        // The components reach this store through the services and the script reaches the same
        // object through context_. A flag written by "prefs set" is therefore the one the garage
        // reads, and "expect prefs" sees what a button stored.
        engine_.services().provide<PrefsStore>(prefs_);
        // Cars 2 to 4 are authored inactive, but the lock, buy and S objects are not, so the
        // script's checks for an inactive Lock2 pass only if a component hid it. Each car names
        // the level that opens it: car 2 needs level 1, car 3 level 2, car 4 level 3. The buttons
        // hold no code of their own; onClick names a target object, a component on it and an
        // operation.
        write_scene("garage", R"({ "scene": "garage", "objects": [
          { "name": "Canvas", "children": [
            { "name": "Score", "components": [{ "type": "TextLabel" }] },
            { "name": "Right", "components": [{ "type": "UiButton", "fields": { "onClick": [
              { "target": "/Carousel", "component": "CarGarageButton",
                "operation": "rightButtonClick" } ] } }] },
            { "name": "Left", "components": [{ "type": "UiButton", "fields": { "onClick": [
              { "target": "/Carousel", "component": "CarGarageButton",
                "operation": "LeftButtonClick" } ] } }] },
            { "name": "Select", "components": [{ "type": "UiButton", "fields": { "onClick": [
              { "target": "/Carousel", "component": "BackButtons", "operation": "carSelect" }
            ] } }] },
            { "name": "WatchAd2", "components": [{ "type": "UiButton", "fields": { "onClick": [
              { "target": "/BuySystem", "component": "CarBuySystem", "operation": "car2AddBuy" }
            ] } }] },
            { "name": "Lock2" }, { "name": "Buy2" }, { "name": "S2" },
            { "name": "Lock3" }, { "name": "Buy3" }, { "name": "S3" },
            { "name": "Lock4" }, { "name": "Buy4" }, { "name": "S4" } ] },
          { "name": "Carousel",
            "components": [
              { "type": "CarGarageButton", "fields": {
                "UserScore": "/Canvas/Score",
                "car_Acceleration": ["/Carousel/Car1", "/Carousel/Car2", "/Carousel/Car3",
                                     "/Carousel/Car4"] } },
              { "type": "BackButtons" } ],
            "children": [
              { "name": "Car1", "components": [{ "type": "CarRotation" }] },
              { "name": "Car2", "active": false }, { "name": "Car3", "active": false },
              { "name": "Car4", "active": false } ] },
          { "name": "BuySystem", "components": [{ "type": "CarBuySystem", "fields": {
            "Lock2": "/Canvas/Lock2", "Buy2": "/Canvas/Buy2", "S2": "/Canvas/S2",
            "Lock3": "/Canvas/Lock3", "Buy3": "/Canvas/Buy3", "S3": "/Canvas/S3",
            "Lock4": "/Canvas/Lock4", "Buy4": "/Canvas/Buy4", "S4": "/Canvas/S4",
            "car2UnlockLevel": 1, "car2AdKey": "Car2Status", "car3UnlockLevel": 2,
            "car3AdKey": "Car3Status", "car4UnlockLevel": 3,
            "select": "/Canvas/Select" } }] } ] })");
        // Levels and Locks run in parallel: entry 0 is level 2 with its lock, entry 4 is level 6.
        // The button components are authored disabled and the locks shown, so an open level on
        // this panel is the work of LevelLockStatus.
        write_scene("Loadingscene", R"({ "scene": "Loadingscene", "objects": [
          { "name": "LevelPanel",
            "components": [{ "type": "LevelLockStatus", "fields": {
              "Levels": ["/LevelPanel/Level2", "/LevelPanel/Level3", "/LevelPanel/Level4",
                         "/LevelPanel/Level5", "/LevelPanel/Level6"],
              "Locks": ["/LevelPanel/Level2/Lock", "/LevelPanel/Level3/Lock",
                        "/LevelPanel/Level4/Lock", "/LevelPanel/Level5/Lock",
                        "/LevelPanel/Level6/Lock"] } }],
            "children": [
              { "name": "Level2", "components": [{ "type": "UiButton", "enabled": false }],
                "children": [{ "name": "Lock" }] },
              { "name": "Level3", "components": [{ "type": "UiButton", "enabled": false }],
                "children": [{ "name": "Lock" }] },
              { "name": "Level4", "components": [{ "type": "UiButton", "enabled": false }],
                "children": [{ "name": "Lock" }] },
              { "name": "Level5", "components": [{ "type": "UiButton", "enabled": false }],
                "children": [{ "name": "Lock" }] },
              { "name": "Level6", "components": [{ "type": "UiButton", "enabled": false }],
                "children": [{ "name": "Lock" }] } ] } ] })");
        // The script loads garage itself but reaches Loadingscene through the Select button, so
        // the content has to hold both.
        use_content({"Loadingscene", "garage"});
    }

    // Hands back the runner's Status instead of asserting, so the caller has to check it.
    Status run(const std::string& text) { return runner_.run_text(text, "garage.script"); }

    // The order of these members matters. The context is built from *prefs_, and the runner from
    // commands_ and context_, so each must be declared after what it uses. The built-in commands
    // are added in the constructor body, after runner_ already exists.
    ScriptCommands commands_;
    std::shared_ptr<MemoryPrefsStore> prefs_ = std::make_shared<MemoryPrefsStore>();
    ScriptContext context_{engine_, clock_, *prefs_, log_.sink()};
    ScriptRunner runner_{commands_, context_};
};

// Only level 1 is won, which opens car 2 and level 2 and leaves car 3 and level 3 locked. The
// script visits one of each, so both an open and a locked state are checked in the garage and
// again in the menu.
TEST_F(GarageScenarioTest, PickALockedCarWatchTheAdConfirmAndFindTheNextLevelOpen) {
    Status status = run(R"(# level 1 won, a score of 12.4
prefs set LevelComplete1 1
prefs set Score 12.4
load garage
wait frames 1
expect text /Canvas/Score 12
expect inactive /Canvas/Lock2

press /Canvas/Right
press /Canvas/Right
wait frames 2
expect active /Carousel/Car3
expect field /Carousel CarGarageButton car_number 2
expect active /Canvas/Lock3
expect button /Canvas/Select interactable=false

press /Canvas/Left
wait frames 1
expect inactive /Canvas/Lock2
expect button /Canvas/Select interactable=true
press /Canvas/WatchAd2
expect prefs Car2Status 1

press /Canvas/Select
wait frames 2
expect scene Loadingscene
expect button /LevelPanel/Level2 enabled=true
expect inactive /LevelPanel/Level2/Lock
expect button /LevelPanel/Level3 enabled=false
expect active /LevelPanel/Level3/Lock
)");
    // The message is printed because the script is one long step for the test and would otherwise
    // give no hint of where it stopped.
    EXPECT_TRUE(status.ok()) << status.message();
    // Cars count from 0: two presses on Right go from 0 to 2, which is Car3, and one on Left comes
    // back to 1, which is Car2.
    EXPECT_EQ(session().chosen_car, 1);
    // This menu scene has no Loading component, which would clear the flag when it starts, so the
    // 1 left by carSelect can still be read after the switch.
    EXPECT_EQ(session().menu_opens_on_modes, 1);
}

}  // namespace
}  // namespace lakerace::testing
