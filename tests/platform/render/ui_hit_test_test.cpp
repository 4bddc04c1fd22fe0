// Which button a pointer press lands on, with buttons overlapping, hidden, refusing presses,
// labelled, and under a plain panel.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "platform/render/ui_hit_test.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_layout.h"
#include "support/engine_fixture.h"

namespace lakerace {
namespace {

// At the reference screen size one layout unit is one pixel, so the rectangles below compare
// directly with the press positions.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// Gives the object a top-left layout and an image, then returns the same object so that a caller
// can chain a button onto it. Without the button it is a plain panel.
SceneObject& add_element(SceneObject& object, float x, float y, float w, float h) {
    auto& layout = object.add_component<UiLayout>();
    layout.anchor = UiAnchor::kTopLeft;
    layout.offset = {x, y};
    layout.size = {w, h};
    object.add_component<UiImage>();
    return object;
}

struct HitCase {
    const char* what;
    const char* change;  // what the case does to the scene first
    float x, y;
    const char* hit;  // the button object's path, or "" for none
};

class UiHitTest : public testing::EngineFixture, public ::testing::WithParamInterface<HitCase> {
  protected:
    UiHitTest() {
        add_scene("menu", [](Scene& scene) {
            add_element(scene.create_object("Back"), 0, 0, 400, 400).add_component<UiButton>();
            // Back covers 0 to 400 and Front 200 to 600 on both axes, so a press at 300, 300 is
            // inside both.
            SceneObject& front = add_element(scene.create_object("Front"), 200, 200, 400, 400);
            front.add_component<UiButton>();
            // The offset counts from Front's corner, so Icon covers 200 to 300 on screen. It has
            // an image but no button, and a press there has to find Front.
            add_element(front.add_child("Icon"), 0, 0, 100, 100);
            add_element(scene.create_object("Panel"), 1000, 0, 400, 400);
            add_element(scene.create_object("Over Panel"), 1000, 0, 200, 200)
                .add_component<UiButton>();
            add_element(scene.create_object("Cover"), 1500, 0, 400, 400);
        });
        EXPECT_TRUE(engine_.scenes().load_now("menu").ok());
        frame();
    }

    void apply(const std::string& change) {
        Scene& scene = active_scene();
        // Text that matches none of the three changes, such as the empty string, leaves the scene
        // as built.
        if (change == "hide front")
            scene.find("Front")->set_active(false);
        if (change == "front refuses")
            scene.find("Front")->get_component<UiButton>()->interactable = false;
        if (change == "cover over a button") {
            // Under shares its top-left corner with Cover and is 100 by 100, so the press at 1550,
            // 50 is inside both.
            SceneObject& under = add_element(scene.create_object("Under"), 1500, 0, 100, 100);
            under.add_component<UiButton>();
            // Created after Cover, so it draws on top: move Cover last instead.
            scene.find("Cover")->destroy();
            add_element(scene.create_object("Cover"), 1500, 0, 400, 400);
            frame();
        }
    }
};

TEST_P(UiHitTest, TheTopmostElementTakesThePress) {
    const HitCase& c = GetParam();
    apply(c.change);
    UiButton* button = button_under_pointer(engine_.scenes(), kWidth, kHeight, c.x, c.y);
    if (std::string(c.hit).empty()) {
        EXPECT_EQ(button, nullptr) << c.what;
    } else {
        ASSERT_NE(button, nullptr) << c.what;
        EXPECT_EQ(button->object().path(), c.hit) << c.what;
    }
}

// The edge case presses Back at x = 400, and Back spans 0 up to but not including 400. Front
// starts at y = 200, so at y = 100 nothing is hit.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiHitTest,
    ::testing::Values(
        HitCase{"only the back button there", "", 100, 100, "Back"},
        HitCase{"the later button covers the earlier", "", 300, 300, "Front"},
        HitCase{"a hidden button lets the press through", "hide front", 300, 300, "Back"},
        HitCase{"a refusing button still covers what is beneath", "front refuses", 300, 300,
                "Front"},
        HitCase{"a button's icon is part of the button", "", 250, 250, "Front"},
        HitCase{"a button over a panel", "", 1100, 100, "Over Panel"},
        HitCase{"a plain panel takes no press", "", 1300, 300, ""},
        HitCase{"a panel on top swallows the press", "cover over a button", 1550, 50, ""},
        HitCase{"nothing there", "", 1000, 900, ""},
        HitCase{"the right edge is outside", "", 400, 100, ""}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores here, so "a button's icon" becomes
        // a_button_s_icon. The names must still differ from each other after the replacement.
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

}  // namespace
}  // namespace lakerace
