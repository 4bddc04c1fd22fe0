// Layout rectangles: anchors, offsets and sizes in 1920x1080 reference pixels, scaled to the
// window, nested in the nearest laid-out ancestor.
#include <gtest/gtest.h>

#include "platform/ui/ui_layout.h"
#include "support/engine_fixture.h"
#include "support/param_name.h"

namespace lakerace {
namespace {

// A thousandth of a pixel absorbs float rounding from scales such as 1280 / 1920, which has no
// exact binary form.
void expect_rect(const PixelRect& actual, const PixelRect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
    EXPECT_NEAR(actual.width, expected.width, 1e-3);
    EXPECT_NEAR(actual.height, expected.height, 1e-3);
}

// Offset and size are in reference pixels, while expected is in window pixels. Y grows downwards,
// so a negative y offset lifts an element off the bottom edge.
struct Placement {
    const char* what;
    UiAnchor anchor;
    std::array<float, 2> offset;
    std::array<float, 2> size;
    int window_width;
    int window_height;
    PixelRect expected;
};

// Kept free of parameters so that TEST_F can use it; the fixture derived from it adds the
// placement cases.
class UiLayoutTest : public testing::EngineFixture {};

class UiLayoutPlacementTest : public UiLayoutTest,
                              public ::testing::WithParamInterface<Placement> {};

TEST_P(UiLayoutPlacementTest, PlacesTheElementInTheWindow) {
    const Placement& p = GetParam();
    add_scene("menu", [&](Scene& scene) {
        auto& layout = scene.create_object("Element").add_component<UiLayout>();
        layout.anchor = p.anchor;
        layout.offset = p.offset;
        layout.size = p.size;
    });
    ASSERT_TRUE(engine_.scenes().load_now("menu").ok());
    expect_rect(screen_rect(*active_scene().find("Element"), p.window_width, p.window_height),
                p.expected);
}

// The scale is the smaller of width / 1920 and height / 1080. At 1280x720 it is 2/3, so the
// bottom-right element is 200x100 and its offset -20, -40: x = 1280 - 200 - 20 = 1060, y = 720 -
// 100 - 40 = 580. At 2400x1080 the height decides and the scale stays 1; at 960x1080 the width
// decides with 0.5, and the left element is centred down the full height: (1080 - 135) / 2 =
// 472.5.
INSTANTIATE_TEST_SUITE_P(
    Anchors, UiLayoutPlacementTest,
    ::testing::Values(Placement{"top-left at the reference size",
                                UiAnchor::kTopLeft,
                                {10, 20},
                                {100, 50},
                                1920,
                                1080,
                                {10, 20, 100, 50}},
                      Placement{"bottom-right scaled to 1280x720",
                                UiAnchor::kBottomRight,
                                {-30, -60},
                                {300, 150},
                                1280,
                                720,
                                {1060, 580, 200, 100}},
                      Placement{"top title at half size",
                                UiAnchor::kTop,
                                {0, 80},
                                {1200, 140},
                                960,
                                540,
                                {180, 40, 600, 70}},
                      Placement{"centre of a wider window keeps the reference scale",
                                UiAnchor::kCenter,
                                {0, 0},
                                {200, 60},
                                2400,
                                1080,
                                {1100, 510, 200, 60}},
                      Placement{"left edge of a taller window scales by width",
                                UiAnchor::kLeft,
                                {0, 0},
                                {480, 270},
                                960,
                                1080,
                                {0, 472.5f, 240, 135}},
                      Placement{"stretch fills and ignores offset and size",
                                UiAnchor::kStretch,
                                {50, 50},
                                {10, 10},
                                1280,
                                720,
                                {0, 0, 1280, 720}}),
    testing::NameByWhat());

TEST_F(UiLayoutTest, ChildrenArePlacedInTheNearestLaidOutAncestor) {
    add_scene("menu", [](Scene& scene) {
        SceneObject& panel = scene.create_object("Panel");
        auto& panel_layout = panel.add_component<UiLayout>();
        // Anchor and offset keep their defaults, which centre the panel: (1920 - 800) / 2 = 560
        // and (1080 - 600) / 2 = 240, as the group's rectangle below expects.
        panel_layout.size = {800, 600};
        SceneObject& group = panel.add_child("Group");  // no layout: fills the panel
        auto& button = group.add_child("Button").add_component<UiLayout>();
        button.anchor = UiAnchor::kTopLeft;
        button.offset = {20, 20};
        button.size = {100, 50};
        button.object().add_child("Label");
    });
    ASSERT_TRUE(engine_.scenes().load_now("menu").ok());
    expect_rect(screen_rect(*active_scene().find("Panel/Group"), 1920, 1080), {560, 240, 800, 600});
    // At half scale the panel is 400x300 at 280, 120. The button's offset of 20, 20 becomes 10, 10
    // from that corner, giving 290, 130. The group between them has no layout and adds nothing.
    PixelRect button = screen_rect(*active_scene().find("Panel/Group/Button"), 960, 540);
    expect_rect(button, {290, 130, 50, 25});
    // The label has no layout either, so it gets the button's rectangle, not the panel's.
    expect_rect(screen_rect(*active_scene().find("Panel/Group/Button/Label"), 960, 540), button);
    // The left and top edges count as inside. The right edge, 290 + 50 = 340, doesn't, so a point
    // on the border between two touching elements belongs to just one of them.
    EXPECT_TRUE(button.contains(290, 130));
    EXPECT_FALSE(button.contains(340, 130)) << "the right edge belongs to the next element";
}

}  // namespace
}  // namespace lakerace
