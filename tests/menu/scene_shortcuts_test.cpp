/*
 * Invokes the scene-switching operations of BackButtons, Sample and menu::Scene by name and checks
 * where each one leads. The garage's builder puts all three on one object and saves their
 * addresses, so they can be used only after open_garage and change with each load. An operation
 * requests a switch, and the following frame carries it out. When the menu is the target, a probe
 * there records the session flag it finds as it starts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "menu/back_buttons.h"
#include "menu/menu_types.h"
#include "menu/sample.h"
#include "menu/scene.h"
#include "platform/core/type_registry.h"
#include "platform/prefs/memory_prefs_store.h"
#include "state/names.h"
#include "support/engine_fixture.h"

namespace lakerace {
namespace {

// Stands in for the menu: notes the flag it finds when it starts.
class MenuProbe : public Component {
  public:
    // Static, so that a test can read it without looking for the probe in the scene. It also
    // outlives each test, which is why it is reset; -1 means that no probe has started, as the
    // flag itself is 0 or 1 here.
    static inline int seen_flag = -1;

  protected:
    void on_start() override {
        seen_flag = GameSession::of(*this).menu_opens_on_modes;
    }
};

// The garage carries every shortcut set; each other scene is empty but for the menu's probe.
class SceneShortcutsTest : public testing::EngineFixture {
  protected:
    SceneShortcutsTest() {
        MenuProbe::seen_flag = -1;
        register_menu_types(type_registry());
        engine_.services().provide<PrefsStore>(std::make_shared<MemoryPrefsStore>());
        add_scene("garage", [this](Scene& scene) {
            SceneObject& buttons = scene.create_object("Buttons");
            back_ = &buttons.add_component<BackButtons>();
            sample_ = &buttons.add_component<Sample>();
            // Qualified because plain Scene is the engine's scene class, the type this builder
            // receives.
            shortcuts_ = &buttons.add_component<menu::Scene>();
        });
        add_scene("Loadingscene",
                  [](Scene& scene) { scene.create_object("Menu").add_component<MenuProbe>(); });
        add_scene("race_track_lake", {});
        add_scene("Freemode", {});
        add_scene("SampleScene", {});
    }

    void open_garage() {
        ASSERT_TRUE(engine_.scenes().load_now(scene_name::kGarage).ok());
        frame();
    }

    // A name other than the first two falls through to menu::Scene, so a misspelt type in a case
    // would be tried on the wrong component.
    Component& component_named(const std::string& type) {
        if (type == "BackButtons")
            return *back_;
        if (type == "Sample")
            return *sample_;
        return *shortcuts_;
    }

    BackButtons* back_ = nullptr;
    Sample* sample_ = nullptr;
    menu::Scene* shortcuts_ = nullptr;
};

TEST_F(SceneShortcutsTest, EachActionSwitchesToItsSceneAfterTheFrame) {
    struct Case {
        const char* type;
        const char* operation;
        std::string_view scene;
    };
    // The same operation name can lead to different places: ForestRoad opens the menu on Sample
    // but Freemode on Scene.
    const Case cases[] = {
        {"BackButtons", "carSelect", scene_name::kMenu},
        {"BackButtons", "BacktoLoading", scene_name::kMenu},
        {"Sample", "restart", scene_name::kFreemode},
        {"Sample", "restarterrain", scene_name::kRace},
        {"Sample", "ForestRoad", scene_name::kMenu},
        {"Sample", "LakeScene", scene_name::kRace},
        {"Scene", "ForestRoad", scene_name::kFreemode},
        {"Scene", "LakeScene", scene_name::kRace},
        {"Scene", "MainScene", scene_name::kSample},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "." + c.operation);
        open_garage();
        // Called by name, as a button bound in content calls it.
        ASSERT_TRUE(type_registry().invoke(component_named(c.type), c.operation).ok());
        // The garage is still active right after the call, so the component is not torn down while
        // its own operation runs.
        EXPECT_EQ(active_scene().name(), scene_name::kGarage);
        frame();
        EXPECT_EQ(active_scene().name(), c.scene);
    }
}

// carSelect sets the flag to 1, and BacktoLoading writes 0 instead of leaving it alone. The third
// case shows the difference: a 1 left from the race would otherwise send a plain return to mode
// selection.
TEST_F(SceneShortcutsTest, OnlyConfirmSendsTheMenuToModeSelection) {
    struct Case {
        const char* name;
        int flag_on_arrival;  // 1 after a next-level return from the race
        const char* operation;
        int menu_sees;
    };
    const Case cases[] = {
        {"confirm", 0, "carSelect", 1},
        {"back", 0, "BacktoLoading", 0},
        {"back after a next-level return", 1, "BacktoLoading", 0},
        {"confirm after a next-level return", 1, "carSelect", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session().menu_opens_on_modes = c.flag_on_arrival;
        // Cleared for each case, so a probe that never starts cannot pass on the value of the case
        // before.
        MenuProbe::seen_flag = -1;
        open_garage();
        ASSERT_TRUE(type_registry().invoke(*back_, c.operation).ok());
        // The first frame makes the switch and the second leaves room for the probe to start.
        frames(2);
        ASSERT_EQ(active_scene().name(), scene_name::kMenu);
        EXPECT_EQ(MenuProbe::seen_flag, c.menu_sees);
    }
}

}  // namespace
}  // namespace lakerace
