// The UI draw list: what is drawn, in which order, where, and how a refused button looks.
#include <gtest/gtest.h>

#include "platform/render/ui_draw_list.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_layout.h"
#include "support/engine_fixture.h"

namespace lakerace {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr UiColor kPanelColor{0.2f, 0.4f, 0.8f, 1.0f};

class UiDrawListTest : public testing::EngineFixture {
  protected:
    UiDrawListTest() {
        add_scene("menu", [](Scene& scene) {
            SceneObject& panel = scene.create_object("Panel");
            auto& layout = panel.add_component<UiLayout>();
            layout.anchor = UiAnchor::kTopLeft;
            layout.offset = {60.0f, 30.0f};
            layout.size = {600.0f, 300.0f};
            panel.add_component<UiImage>().color = kPanelColor;
            auto& title = panel.add_component<TextLabel>();
            title.text = "Lake Race";
            title.font_size = 48;
            title.alignment = TextAlignment::kTop;

            SceneObject& start = panel.add_child("Start");
            start.add_component<UiImage>().sprite.path = "ui/start.png";
            start.add_component<UiButton>();
            start.add_child("Label").add_component<TextLabel>().text = "Start";

            panel.add_child("Hidden").add_component<UiImage>();
            scene.create_object("Empty Label").add_component<TextLabel>();
        });
        // EXPECT, not ASSERT: a failed ASSERT returns from the function, which a constructor does
        // not allow.
        EXPECT_TRUE(engine_.scenes().load_now("menu").ok());
        frame();
        // Hidden has an image of its own, so only its inactive state keeps it out of the list.
        active_scene().find("Panel/Hidden")->set_active(false);
    }

    std::vector<UiDrawItem> items() {
        // Built afresh on each call, so a test can change the scene and call again with no frame
        // in between.
        return build_ui_draw_list(engine_.scenes(), kWidth, kHeight);
    }
    SceneObject& find(const char* path) { return *active_scene().find(path); }
};

TEST_F(UiDrawListTest, ActiveImagesAndTextsComeInSceneOrderImageBeforeText) {
    std::vector<UiDrawItem> list = items();
    // Panel gives its image and title, Start its image, and Start's child Label the fourth item.
    // Hidden is inactive and Empty Label has no text, so neither adds one.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].kind, UiDrawItem::Kind::kImage);
    EXPECT_EQ(list[0].color, kPanelColor);
    EXPECT_EQ(list[1].kind, UiDrawItem::Kind::kText);
    EXPECT_EQ(list[1].text, "Lake Race");
    EXPECT_EQ(list[1].alignment, TextAlignment::kTop);
    EXPECT_EQ(list[2].sprite, "ui/start.png");
    EXPECT_EQ(list[3].text, "Start");
}

TEST_F(UiDrawListTest, RectanglesAndFontSizesScaleFromTheReferenceScreen) {
    std::vector<UiDrawItem> list = items();
    ASSERT_FALSE(list.empty());
    // 1280x720 is two thirds of the 1920x1080 reference.
    EXPECT_EQ(list[0].rect, (PixelRect{40.0f, 20.0f, 400.0f, 200.0f}));
    // 60, 30, 600 and 300 times 2/3 give the rectangle above; screen_rect has to come to the same
    // one for the same object.
    EXPECT_EQ(list[0].rect, screen_rect(find("Panel"), kWidth, kHeight));
    EXPECT_FLOAT_EQ(list[1].font_pixels, 32.0f);
}

TEST_F(UiDrawListTest, ARefusingButtonIsDimmedAndAHiddenOrDisabledElementIsLeftOut) {
    find("Panel/Start").get_component<UiButton>()->interactable = false;
    // Only the title is switched off, so Panel's image stays and Start's image moves up from index
    // 2 to 1.
    find("Panel").get_component<TextLabel>()->set_enabled(false);
    std::vector<UiDrawItem> list = items();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].sprite, "ui/start.png");
    // Start's image was given no colour, so red and alpha come out as the two constants
    // themselves.
    EXPECT_FLOAT_EQ(list[1].color[0], kDimmedShade);
    EXPECT_FLOAT_EQ(list[1].color[3], kDimmedOpacity);

    // Switching off the parent takes Start and its label along. Empty Label is still active but
    // has nothing to show.
    find("Panel").set_active(false);
    EXPECT_TRUE(items().empty());
}

}  // namespace
}  // namespace lakerace
