// The banner area on the committed content at 480 lines (4:3, 16:9, 21:9), at 720 and 1080 lines,
// and on a phone's 844x390 landscape screen at 3 pixels a point, where a banner of the SDK's size
// (320x50 points) takes the most of the screen: no button, touch pad or control hint on show in
// the menu's panels, the garage, the driven race or the panels over it lies under the banner's
// backdrop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "ads/ads_controller.h"
#include "ads/banner_backdrop.h"
#include "app/content_setup.h"
#include "app/game_types.h"
#include "app/platform_services.h"
#include "menu/loading.h"
#include "platform/ads_sdk/ad_size.h"
#include "platform/core/scene.h"
#include "platform/core/type_registry.h"
#include "platform/prefs/memory_prefs_store.h"
#include "platform/ui/control_hint.h"
#include "platform/ui/touch_pad.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_layout.h"
#include "state/names.h"
#include "support/engine_fixture.h"
#include "support/test_files.h"

namespace lakerace {
namespace {

// Loads real scenes into an engine with scripted platform services and compares, in pixels, the
// rectangle of each active control with the rectangle behind the banner. A test brings a scene
// into one state and then calls expect_clear_of_banner, which repeats the comparison for every
// entry of kScreens without reloading anything, since the layout is computed from the width and
// height passed in. That check needs an AdsController in the engine already, and each test opens
// the menu scene before any other. The race tests also write the mode and level to the shared
// prefs store before the race scene loads.
struct Screen {
    int width;  // in pixels
    int height;
    float density;  // pixels a point
};
// At density 3 the 320x50 point banner covers 960x150 pixels: 150 of 1170 lines is about 13% of
// the height, against 50 of 480, about 10%, at density 1.
const Screen kScreens[] = {{640, 480, 1.0f},  {854, 480, 1.0f},   {1120, 480, 1.0f},
                           {1280, 720, 1.0f}, {1920, 1080, 1.0f}, {2532, 1170, 3.0f}};

// The comparisons are strict, so rectangles that only share an edge do not overlap: a button
// ending at y 430 is clear of a backdrop starting at y 430.
bool overlap(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

class BannerClearanceTest : public testing::EngineFixture {
  protected:
    BannerClearanceTest() {
        register_game_types(type_registry());
        // The fixture keeps its own pointer to the store it gives the engine, so a test can change
        // the stored mode and level between two scenes.
        engine_.services().provide<PrefsStore>(prefs_);
        install_platform_services(engine_, {.data_dir = {}, .offline = false, .scripted = true});
        // Kept for open() to assert on, because a fatal gtest assertion returns from its function
        // in a way a constructor does not allow.
        content_errors_ = attach_content(engine_, default_content_dir());
    }

    void open(std::string_view scene) {
        // The streamed message is evaluated only when the assertion fails, so front() is not
        // called on an empty list.
        ASSERT_TRUE(content_errors_.empty()) << content_errors_.front().to_string();
        ASSERT_TRUE(engine_.scenes().load_now(scene).ok()) << scene;
        frame();
    }

    // Nothing the player presses or reads to drive lies under the backdrop of the controller's
    // bottom banner, at any of the sizes.
    void expect_clear_of_banner(const std::string& screen_name) {
        const AdsController* controller = AdsController::find_existing(engine_);
        ASSERT_NE(controller, nullptr);
        const BackdropPadding padding{controller->widthPadding, controller->heightPadding};
        std::vector<const SceneObject*> checked;
        engine_.scenes().for_each_object([&](SceneObject& object) {
            // One object is listed once even if it carries several of these components, and
            // inactive panels are left out, so the caller must switch on what it wants checked.
            if (object.active_in_hierarchy() &&
                (object.get_component<UiButton>() || object.get_component<TouchPad>() ||
                 object.get_component<ControlHint>()))
                checked.push_back(&object);
        });
        // Without this, a screen with no controls found would pass with nothing compared.
        EXPECT_FALSE(checked.empty()) << screen_name;
        for (const Screen& screen : kScreens) {
            // Banner size and padding are in points while the screen is in pixels, so both are
            // multiplied by the density.
            const std::optional<PixelRect> backdrop =
                banner_backdrop(controller->_BannerPostions, kBannerSize.width * screen.density,
                                kBannerSize.height * screen.density, screen.width, screen.height,
                                {padding.width * screen.density, padding.height * screen.density});
            ASSERT_TRUE(backdrop.has_value());
            for (const SceneObject* object : checked) {
                const PixelRect rect = screen_rect(*object, screen.width, screen.height);
                EXPECT_FALSE(overlap(rect, *backdrop))
                    << screen_name << ": " << object->path() << " at " << rect.x << "," << rect.y
                    << " " << rect.width << "x" << rect.height << " under the banner at "
                    << screen.width << "x" << screen.height;
            }
        }
    }

    std::shared_ptr<MemoryPrefsStore> prefs_ = std::make_shared<MemoryPrefsStore>();
    std::vector<ContentError> content_errors_;
};

TEST_F(BannerClearanceTest, TheMenuPanelsStayClearOfTheBanner) {
    open(scene_name::kMenu);
    Loading& menu = *active_scene().find("Menu")->get_component<Loading>();
    menu.TapToplay();
    expect_clear_of_banner("start panel");
    menu.ModeSelectMenu();
    expect_clear_of_banner("mode panel");
    // Switched on directly, without a press on a mode.
    menu.LevelPanel->set_active(true);
    expect_clear_of_banner("level panel");
}

TEST_F(BannerClearanceTest, TheGaragesButtonsStayClearOfTheBannerForEveryCar) {
    open(scene_name::kMenu);
    open(scene_name::kGarage);
    SceneObject* right = active_scene().find("Canvas/Right");
    ASSERT_NE(right, nullptr);
    for (const char* car : {"Car1", "Car2", "Car3", "Car4"}) {
        // The check comes before the press, so the first round sees the garage as it opens; the
        // car names only label a failure.
        expect_clear_of_banner(std::string("garage, ") + car);
        right->get_component<UiButton>()->press();
        frame();
    }
}

TEST_F(BannerClearanceTest, TheDrivingControlsStayClearOfTheBanner) {
    open(scene_name::kMenu);
    prefs_->set_int(prefs_key::kMode, game_mode::kChampionship);
    prefs_->set_int(prefs_key::kLevel, 1);
    open(scene_name::kRace);
    // Lets the race's intro pass; the assertion below confirms that the driving controls are up
    // before they are measured.
    run_for(14.0);
    ASSERT_TRUE(active_scene().find("Canvas/Game Control")->active_in_hierarchy());
    expect_clear_of_banner("race");
}

TEST_F(BannerClearanceTest, ThePanelsOverTheRaceStayClearOfTheBanner) {
    open(scene_name::kMenu);
    prefs_->set_int(prefs_key::kMode, game_mode::kChampionship);
    prefs_->set_int(prefs_key::kLevel, 1);
    open(scene_name::kRace);
    for (const char* name :
         {"Pause Panel", "Failed Panel", "Level Complete Panel", "Replay Panel"}) {
        SceneObject* panel = active_scene().find(std::string("Canvas/") + name);
        ASSERT_NE(panel, nullptr) << name;
        panel->set_active(true);
        frame();
        expect_clear_of_banner(name);
        // Switched off again so that the next panel is measured without this one.
        panel->set_active(false);
    }
}

}  // namespace
}  // namespace lakerace
