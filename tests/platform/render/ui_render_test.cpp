// The UI renderer in an offscreen window, read back pixel by pixel: bold labels are set in the
// bold face, a gauge's image shows only its filled share, and a button's looks (raised, pressed
// in, refusing, focused) tell apart. Skips where SDL cannot make an OpenGL ES 3.0 context.
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/content_setup.h"
#include "app/frontend/game_window.h"
#include "platform/assets/directory_asset_source.h"
#include "platform/render/font_atlas.h"
#include "platform/render/frame_pixels.h"
#include "platform/render/ui_renderer.h"
#include "support/test_files.h"

namespace lakerace {
namespace {

// Every test draws through draw() and then reads the frame with pixel() or ink(). Members are
// destroyed in reverse order, so the renderer goes before the window whose context it was made in,
// and the asset source goes last.
class UiRenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // SDL reads this variable when its video starts, so it has to be set before the window
        // opens. The final 1 replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        window_ = GameWindow::open("ui render test", GameWindow::kDefaultWidth,
                                   GameWindow::kDefaultHeight, /*fullscreen=*/false, error);
        // A skip in SetUp returns at once and keeps the test body from running, so no test sees a
        // null window_ or ui_.
        if (!window_)
            GTEST_SKIP() << "SDL cannot open an OpenGL ES 3.0 window here: " << error;
        // Sizes come from the drawable, not from the defaults asked for, because pixels are read
        // back and indexed by what was really allotted.
        width_ = window_->drawable_width();
        height_ = window_->drawable_height();
        ui_ = std::make_unique<UiRenderer>(assets_, kDefaultFont, kBoldFont);
        ASSERT_TRUE(ui_->valid()) << ui_->error();
    }

    // The items drawn over `ground` (black by default); the frame's pixels, rows top to bottom.
    void draw(const std::vector<UiDrawItem>& items, float ground = 0.0f) {
        glClearColor(ground, ground, ground, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ui_->begin(width_, height_);
        ui_->draw(items);
        // Each call replaces the whole frame, so a pointer from pixel() must not be kept past the
        // next draw().
        pixels_ = read_frame_pixels(width_, height_);
    }
    // The y here counts down from the top, while pixels_ holds the bottom row first, four bytes to
    // a pixel. In a 1280x720 frame, pixel (10, 10) lies in stored row 709 and starts at byte (709
    // * 1280 + 10) * 4 = 3630120. Nothing checks the range, so x and y must lie inside the frame.
    const unsigned char* pixel(int x, int y) const {
        return &pixels_[(static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(width_) +
                         static_cast<size_t>(x)) *
                        4];
    }
    // Pixels of `rect` brighter than half white: the text's ink, not its dark rim.
    int ink(const PixelRect& rect) const {
        // Only the red byte is tested, which is enough for light text on a black ground. The right
        // and bottom edges of the rectangle are left out.
        int lit = 0;
        for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); ++y)
            for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x)
                lit += pixel(x, y)[0] > 128 ? 1 : 0;
        return lit;
    }

    DirectoryAssetSource assets_{default_content_dir()};
    std::unique_ptr<GameWindow> window_;
    std::unique_ptr<UiRenderer> ui_;
    int width_ = 0;
    int height_ = 0;
    std::vector<unsigned char> pixels_;
};

TEST_F(UiRenderTest, ABoldLabelIsSetInTheHeavierFace) {
    const PixelRect rect{100.0f, 100.0f, 600.0f, 120.0f};
    // Both labels share rectangle, text and size, so a difference in ink can only come from the
    // face.
    auto label = [&](bool bold) {
        UiDrawItem item;
        item.kind = UiDrawItem::Kind::kText;
        item.rect = rect;
        item.text = "Lap 1:23.4";
        item.font_pixels = 64.0f;
        item.bold = bold;
        return item;
    };
    draw({label(false)});
    const int regular = ink(rect);
    draw({label(true)});
    const int bold = ink(rect);
    // This must hold first: with no regular ink the comparison below would pass on almost any bold
    // text.
    ASSERT_GT(regular, 500) << "the label drew no text";
    // Whole-number arithmetic: 1000 regular pixels ask for more than 1250 bold ones.
    EXPECT_GT(bold, regular * 5 / 4) << "bold " << bold << " against regular " << regular;
}

TEST_F(UiRenderTest, AGaugesImageShowsOnlyItsFilledShareFromTheLeft) {
    const PixelRect bar{200.0f, 300.0f, 400.0f, 40.0f};
    for (float fill : {0.0f, 0.25f, 0.6f, 1.0f}) {
        UiDrawItem item;
        item.rect = bar;
        item.color = {1.0f, 0.0f, 0.0f, 1.0f};
        item.fill = fill;
        draw({item});
        // One row through the middle of the bar, y 320, stays clear of its top and bottom edges.
        const int middle = static_cast<int>(bar.y + bar.height / 2);
        int red = 0;
        for (int x = static_cast<int>(bar.x); x < static_cast<int>(bar.x + bar.width); ++x)
            red += pixel(x, middle)[0] > 200 ? 1 : 0;
        // A fill of 0.25 should light 100 of the 400 columns and 0.6 should light 240; the 3
        // pixels of slack allow for a soft edge.
        EXPECT_NEAR(red, fill * bar.width, 3.0f) << "fill " << fill;
    }
}

TEST_F(UiRenderTest, AButtonStandsRaisedSinksWhenPressedGoesFlatWhenRefusingAndFocusRingsIt) {
    using Look = UiDrawItem::Look;
    const PixelRect rect{400.0f, 200.0f, 300.0f, 110.0f};
    const int middle_x = static_cast<int>(rect.x + rect.width / 2);
    const int middle_y = static_cast<int>(rect.y + rect.height / 2);
    // Green levels at four points: 3 pixels inside the top edge, the centre, 5 pixels under the
    // bottom edge, and a corner far from the button. For this rectangle the first three are (550,
    // 203), (550, 255) and (550, 315).
    struct Seen {
        int top, centre, below, far_off;
    };
    auto look_of = [&](Look look) {
        UiDrawItem item;
        item.rect = rect;
        item.color = {0.1f, 0.5f, 0.6f, 1.0f};
        item.look = look;
        // A mid-grey ground leaves room for a shadow to darken it; on black a shadow could not be
        // seen.
        draw({item}, 0.5f);
        auto green = [&](int x, int y) { return static_cast<int>(pixel(x, y)[1]); };
        return Seen{green(middle_x, static_cast<int>(rect.y) + 3), green(middle_x, middle_y),
                    green(middle_x, static_cast<int>(rect.y + rect.height) + 5), green(10, 10)};
    };
    // The ground is measured instead of computed, so the test does not depend on how 0.5 is
    // rounded to a byte.
    const int ground = look_of(Look::kButton).far_off;  // the grey, untouched

    const Seen raised = look_of(Look::kButton);
    EXPECT_GT(raised.top, raised.centre) << "no sheen along a button's top";
    EXPECT_LT(raised.below, ground - 10) << "no shadow under a button";

    const Seen pressed = look_of(Look::kPressed);
    EXPECT_LT(pressed.centre, raised.centre - 15) << "a pressed face is not darker";
    EXPECT_LT(pressed.top, pressed.centre) << "a pressed button's top is not in shade";
    EXPECT_GT(pressed.below, raised.below) << "a pressed button keeps its whole shadow";

    const Seen refusing = look_of(Look::kDisabled);
    // Exact equality works because a flat face has one colour from edge to centre.
    EXPECT_EQ(refusing.top, refusing.centre) << "a refusing button is not flat";
    EXPECT_NEAR(refusing.below, ground, 2) << "a refusing button casts a shadow";

    UiDrawItem ring;
    ring.rect = rect;
    ring.color = {1.0f, 0.85f, 0.1f, 1.0f};
    ring.look = Look::kFocusRing;
    // Back to black, so that anything painted inside the ring would show at the centre.
    draw({ring}, 0.0f);
    // This is x 398, two pixels left of the rectangle, so the ring has to lie outside the item's
    // own bounds. At full strength its colour is about 255, 217, 26; the limits below leave room
    // for blending.
    const unsigned char* outside = pixel(static_cast<int>(rect.x) - 2, middle_y);
    EXPECT_GT(outside[0], 200) << "no gold just outside the focused rectangle";
    EXPECT_GT(outside[1], 150);
    EXPECT_LT(outside[2], 80);
    EXPECT_LT(pixel(middle_x, middle_y)[0], 10) << "the ring fills what it surrounds";
}

}  // namespace
}  // namespace lakerace
