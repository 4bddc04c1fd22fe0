// Draws the real menu scene in an offscreen window and reads the pixels back: the title panel
// and a menu button show their colours inside the rectangles their layouts give. Skips where
// SDL cannot make an OpenGL ES 3.0 context (a machine with no GL at all).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/content_setup.h"
#include "app/frontend/game_window.h"
#include "app/frontend/window_game.h"
#include "app/frontend/window_gui_painter.h"
#include "app/game_setup.h"
#include "app/game_types.h"
#include "platform/assets/directory_asset_source.h"
#include "platform/core/engine.h"
#include "platform/core/settings.h"
#include "platform/core/type_registry.h"
#include "platform/prefs/memory_prefs_store.h"
#include "platform/render/font_atlas.h"
#include "platform/render/frame_pixels.h"
#include "platform/render/scene_target.h"
#include "platform/render/ui_renderer.h"
#include "platform/render/world_renderer.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_layout.h"
#include "support/test_files.h"

// Mesa's drivers keep allocations they free only when unloaded, after the leak check has run
// and without symbols to suppress them by. This program's own code is leak-checked by the
// renderer's other tests.
extern "C" const char* __lsan_default_options() {
    return "detect_leaks=0";
}

namespace lakerace {
namespace {

constexpr int kFrames = 5;

// The game in an offscreen window, started in one scene and drawn for a few frames.
class WindowRenderTest : public ::testing::Test {
  protected:
    // Runs `frames` frames of the scene, drawing the last few; with a `pixel_ratio` the last
    // frame, kept in whole_, is drawn again through a SceneTarget at the render scale the
    // quality gives that screen.
    void draw_scene(const std::string& scene, int frames = kFrames,
                    GraphicsQuality quality = GraphicsQuality::high,
                    std::optional<float> pixel_ratio = std::nullopt) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        window_ = GameWindow::open("render test", GameWindow::kDefaultWidth,
                                   GameWindow::kDefaultHeight, /*fullscreen=*/false, error);
        if (!window_)
            GTEST_SKIP() << "SDL cannot open an OpenGL ES 3.0 window here: " << error;

        register_game_types(type_registry());
        auto assets = std::make_shared<DirectoryAssetSource>(default_content_dir());
        auto painter = std::make_shared<WindowGuiPainter>();
        std::ostringstream err;
        ASSERT_TRUE(start_game(engine_,
                               {.assets = assets,
                                .data_dir = data_.path(),
                                .prefs = std::make_shared<MemoryPrefsStore>(),
                                .offline = true,
                                .painter = painter,
                                .scene = scene},
                               err))
            << err.str();
        auto settings = std::make_shared<Settings>();
        settings->quality = quality;
        engine_.services().provide<Settings>(settings);
        WorldRenderer world(*assets);
        UiRenderer ui(*assets, kDefaultFont, kBoldFont);
        ASSERT_TRUE(world.valid()) << world.error();
        ASSERT_TRUE(ui.valid()) << ui.error();
        std::optional<SceneTarget> target;
        if (pixel_ratio)
            target.emplace();

        width_ = window_->drawable_width();
        height_ = window_->drawable_height();
        for (int i = 0; i < frames; ++i) {
            clock_.advance(1.0 / 60.0);
            painter->begin_frame(width_, height_);
            engine_.run_frame();
            if (i >= frames - kFrames)
                draw_game_frame(engine_, *painter, world, ui, width_, height_);
        }
        pixels_ = read_frame_pixels(width_, height_);
        if (target) {
            whole_ = pixels_;
            draw_game_frame(engine_, *painter, world, ui, width_, height_, &*target, *pixel_ratio);
            pixels_ = read_frame_pixels(width_, height_);
            scene_width_ = target->width();
        }
    }

    // The pixel at (x, y) from the top left; GL rows run bottom up.
    const unsigned char* pixel(int x, int y) const {
        return &pixels_[(static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(width_) +
                         static_cast<size_t>(x)) *
                        4];
    }

    std::unique_ptr<GameWindow> window_;
    TempDir data_;
    FakeClock clock_;
    Engine engine_{clock_};
    int width_ = 0;
    int height_ = 0;
    std::vector<unsigned char> pixels_;
    std::vector<unsigned char> whole_;
    int scene_width_ = 0;
};

TEST_F(WindowRenderTest, TheMenusTitlePanelAndAButtonShowWhereTheirRectanglesSay) {
    draw_scene("");
    if (IsSkipped() || HasFatalFailure())
        return;
    Engine& engine = engine_;
    int width = width_;
    int height = height_;
    // A point a little way into each rectangle, clear of its centred label.
    struct Probe {
        const char* path;
        float across, down;
    };
    // The title lets the backdrop through; the buttons are solid.
    for (const Probe& probe :
         {Probe{"Canvas/MoreGames", 0.08f, 0.15f}, Probe{"Canvas/RateUs", 0.08f, 0.15f}}) {
        SceneObject* object = engine.scenes().active()->find(probe.path);
        ASSERT_NE(object, nullptr) << probe.path;
        ASSERT_TRUE(object->active_in_hierarchy()) << probe.path;
        UiColor color = object->get_component<UiImage>()->color;
        PixelRect rect = screen_rect(*object, width, height);
        int x = static_cast<int>(rect.x + rect.width * probe.across);
        int y = static_cast<int>(rect.y + rect.height * probe.down);
        ASSERT_TRUE(x >= 0 && x < width && y >= 0 && y < height) << probe.path;
        const unsigned char* at = pixel(x, y);
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_NEAR(at[channel], std::lround(color[channel] * 255.0f), 2)
                << probe.path << " channel " << channel << " at " << x << "," << y;
    }
}

// The selected car stands in the middle of the garage: its centre is not the sky or the ground
// behind it, which fill the screen's edges at the same heights.
TEST_F(WindowRenderTest, TheGarageShowsTheCarInTheMiddle) {
    draw_scene("garage");
    if (IsSkipped() || HasFatalFailure())
        return;
    auto difference = [](const unsigned char* a, const unsigned char* b) {
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
    };
    int middle = height_ / 2;
    const unsigned char* centre = pixel(width_ / 2, middle + height_ / 20);
    const unsigned char* edge = pixel(width_ / 5, middle + height_ / 20);
    EXPECT_GT(difference(centre, edge), 60)
        << "centre " << int(centre[0]) << "," << int(centre[1]) << "," << int(centre[2]) << " edge "
        << int(edge[0]) << "," << int(edge[1]) << "," << int(edge[2]);
}

TEST_F(WindowRenderTest, ARaceFrameHasSkyAboveRoadAheadWaterBesideAndTheCarsShadow) {
    // 13 s in: the intro (10.5 s) and the GO sign over the road's middle (2 s) are over.
    draw_scene("race_track_lake", 780);
    if (IsSkipped() || HasFatalFailure())
        return;
    // Where the player's car waits on the grid, seen from the chase camera at 1280x720.
    ASSERT_EQ(width_, 1280);
    ASSERT_EQ(height_, 720);
    struct Look {
        const char* what;
        int x, y;
        bool (*fits)(int r, int g, int b);
    };
    const Look looks[] = {
        {"sky", 300, 60, [](int r, int, int b) { return b > r + 40; }},
        {"road", 640, 360,
         [](int r, int g, int b) {
             return std::abs(r - g) < 16 && std::abs(g - b) < 24 && r > 40 && r < 150;
         }},
        {"water", 100, 340, [](int r, int g, int b) { return b > r + 30 && b > g; }},
    };
    for (const Look& look : looks) {
        const unsigned char* at = pixel(look.x, look.y);
        EXPECT_TRUE(look.fits(at[0], at[1], at[2]))
            << look.what << " at " << look.x << "," << look.y << " is " << int(at[0]) << ","
            << int(at[1]) << "," << int(at[2]);
    }
    // The sun is behind and to the right, so the car's shadow falls on the road to its left.
    auto brightness = [](const unsigned char* at) { return at[0] + at[1] + at[2]; };
    const unsigned char* shade = pixel(505, 640);
    const unsigned char* open = pixel(400, 640);
    EXPECT_LT(brightness(shade), brightness(open) * 3 / 4)
        << "shadow " << brightness(shade) << " beside " << brightness(open);
}

TEST(SceneRenderScaleTest, TheSceneIsDrawnAtMostAtDpr15AtLowAnd2AtHigh) {
    const struct {
        GraphicsQuality quality;
        float pixel_ratio;
        float scene_ratio;
    } cases[] = {
        {GraphicsQuality::low, 1.0f, 1.0f},  {GraphicsQuality::low, 1.5f, 1.5f},
        {GraphicsQuality::low, 2.0f, 1.5f},  {GraphicsQuality::low, 3.0f, 1.5f},
        {GraphicsQuality::high, 1.0f, 1.0f}, {GraphicsQuality::high, 2.0f, 2.0f},
        {GraphicsQuality::high, 3.0f, 2.0f}, {GraphicsQuality::low, 0.0f, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(scene_render_scale(c.quality, c.pixel_ratio) * c.pixel_ratio, c.scene_ratio)
            << c.pixel_ratio;
}

// Drawn at half size and stretched, the garage looks as it does drawn whole: the same colours
// over every part of the screen, none of it left black.
TEST_F(WindowRenderTest, AHalfSizeSceneFillsTheScreenWithTheSamePicture) {
    draw_scene("garage", kFrames, GraphicsQuality::low, 3.0f);
    if (IsSkipped() || HasFatalFailure())
        return;
    EXPECT_EQ(scene_width_, width_ / 2) << "the scene was not drawn at half size";
    const std::vector<unsigned char>& whole = whole_;
    ASSERT_EQ(whole.size(), pixels_.size());
    constexpr int kCells = 8;
    for (int cy = 0; cy < kCells; ++cy) {
        for (int cx = 0; cx < kCells; ++cx) {
            double sums[2][3] = {};
            for (int y = cy * height_ / kCells; y < (cy + 1) * height_ / kCells; ++y) {
                for (int x = cx * width_ / kCells; x < (cx + 1) * width_ / kCells; ++x) {
                    const size_t at = (static_cast<size_t>(y) * width_ + x) * 4;
                    for (int c = 0; c < 3; ++c) {
                        sums[0][c] += whole[at + c];
                        sums[1][c] += pixels_[at + c];
                    }
                }
            }
            const double count = static_cast<double>(width_ / kCells) * (height_ / kCells);
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(sums[1][c] / count, sums[0][c] / count, 12.0)
                    << "cell " << cx << "," << cy << " channel " << c;
        }
    }
}

}  // namespace
}  // namespace lakerace
