// The UI draw list: what is drawn, in which order, where, and how a button looks standing,
// pressed and refusing presses.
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
    // Sets up the list the tests index by number: 0 is the panel's image, 1 its title, 2 the Start
    // button's image and 3 that button's label.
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

            // Neither this element, switched off below, nor the label without text may add an
            // item.
            panel.add_child("Hidden").add_component<UiImage>();
            scene.create_object("Empty Label").add_component<TextLabel>();
        });
        // EXPECT, because GoogleTest's ASSERT macros return from the function and cannot be used
        // in a constructor.
        EXPECT_TRUE(engine_.scenes().load_now("menu").ok());
        frame();
        active_scene().find("Panel/Hidden")->set_active(false);
    }

    // Builds the list anew on each call, so a test can change a component and see the effect at
    // once, without running a frame.
    std::vector<UiDrawItem> items() {
        return build_ui_draw_list(engine_.scenes(), kWidth, kHeight);
    }
    // The path must exist in the active scene; the result is dereferenced unchecked.
    SceneObject& find(const char* path) { return *active_scene().find(path); }
};

TEST_F(UiDrawListTest, ActiveImagesAndTextsComeInSceneOrderImageBeforeText) {
    std::vector<UiDrawItem> list = items();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].kind, UiDrawItem::Kind::kImage);
    EXPECT_EQ(list[0].color, kPanelColor);
    EXPECT_EQ(list[1].kind, UiDrawItem::Kind::kText);
    EXPECT_EQ(list[1].text, "Lake Race");
    EXPECT_EQ(list[1].alignment, TextAlignment::kTop);
    EXPECT_EQ(list[2].sprite, "ui/start.png");
    EXPECT_EQ(list[3].text, "Start");
}

// The panel's offset of 60, 30 becomes 40, 20 and its size of 600 by 300 becomes 400 by 200.
TEST_F(UiDrawListTest, RectanglesAndFontSizesScaleFromTheReferenceScreen) {
    std::vector<UiDrawItem> list = items();
    ASSERT_FALSE(list.empty());
    // 1280x720 is two thirds of the 1920x1080 reference.
    EXPECT_EQ(list[0].rect, (PixelRect{40.0f, 20.0f, 400.0f, 200.0f}));
    // The drawn rectangle has to agree with `screen_rect` for the same object and screen size.
    EXPECT_EQ(list[0].rect, screen_rect(find("Panel"), kWidth, kHeight));
    // Fonts take the same scale: 48 * 2 / 3 = 32.
    EXPECT_FLOAT_EQ(list[1].font_pixels, 32.0f);
}

// Disabling the title component removes only that item; the panel's image stays at 0, so the
// button's image moves up to 1 and its label to 2.
TEST_F(UiDrawListTest, ARefusingButtonIsGreyedWithItsLabelAndAHiddenOrDisabledElementIsLeftOut) {
    UiButton& start = *find("Panel/Start").get_component<UiButton>();
    find("Panel/Start").get_component<UiImage>()->color = {0.2f, 0.6f, 1.0f, 1.0f};
    start.interactable = false;
    find("Panel").get_component<TextLabel>()->set_enabled(false);
    std::vector<UiDrawItem> list = items();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].sprite, "ui/start.png");
    EXPECT_EQ(list[1].look, UiDrawItem::Look::kDisabled);
    // Most of the way to grey and darker: the blue is gone, red and blue close together.
    EXPECT_LT(list[1].color[2] - list[1].color[0], 0.3f * kDimmedShade);
    // Blue started at 1.0, so this also proves the darkening, which a small gap between the
    // channels alone would not.
    EXPECT_LT(list[1].color[2], 0.5f);
    EXPECT_FLOAT_EQ(list[1].color[3], kDimmedOpacity);
    EXPECT_EQ(list[2].text, "Start");
    // The label has no button of its own; it is dimmed because the object above it refuses
    // presses.
    EXPECT_FLOAT_EQ(list[2].color[3], kDimmedOpacity);

    start.interactable = true;
    list = items();
    EXPECT_EQ(list[1].look, UiDrawItem::Look::kButton);
    EXPECT_FLOAT_EQ(list[2].color[3], 1.0f);

    // Switching off the parent takes its children out too, though Start itself is still active.
    find("Panel").set_active(false);
    EXPECT_TRUE(items().empty());
}

// Bold comes from either of two sources: sitting under a button, as the Start label does without
// asking, or the label's own flag, set on the title at the end.
TEST_F(UiDrawListTest, AButtonsLabelIsBoldAndOtherTextAsItsLabelAsks) {
    std::vector<UiDrawItem> list = items();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_FALSE(list[1].bold) << "the panel's title is not a button's";
    EXPECT_TRUE(list[3].bold) << "the Start button's label";
    find("Panel").get_component<TextLabel>()->bold = true;
    EXPECT_TRUE(items()[1].bold);
}

TEST_F(UiDrawListTest, APressedButtonShowsPressedInForAMomentOfRealTime) {
    UiButton& start = *find("Panel/Start").get_component<UiButton>();
    // Item 2 is the Start image; the list is rebuilt at each call so that passing time shows.
    auto look = [&] { return items()[2].look; };
    EXPECT_EQ(look(), UiDrawItem::Look::kButton);
    ASSERT_TRUE(start.press());
    EXPECT_EQ(look(), UiDrawItem::Look::kPressed);
    // Paused, the game's clock stands still; the press still comes back out.
    engine_.time().set_time_scale(0.0);
    // Stops two frames short of the press time, and the three frames after it end one past. The
    // margin on both sides keeps rounding in the frame count from deciding the result.
    frames(static_cast<int>(UiButton::kPressedSeconds / kFrame) - 2);
    EXPECT_EQ(look(), UiDrawItem::Look::kPressed);
    frames(3);
    EXPECT_EQ(look(), UiDrawItem::Look::kButton);
    // A refused press does not show pressed.
    start.interactable = false;
    EXPECT_FALSE(start.press());
    // Made interactable again before looking, since the disabled look would otherwise hide whether
    // the refused press had been recorded.
    start.interactable = true;
    EXPECT_EQ(look(), UiDrawItem::Look::kButton);
}

}  // namespace
}  // namespace lakerace
