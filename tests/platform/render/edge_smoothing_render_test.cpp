// The scene drawn through a SceneTarget in an offscreen window: with its edges smoothed, the
// stair-steps of a shallow edge between black and white blend into greys while the flat areas on
// either side keep their colour; without, the edge stays hard. Skips where SDL cannot make an
// OpenGL ES 3.0 context.
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/frontend/game_window.h"
#include "platform/render/frame_pixels.h"
#include "platform/render/scene_target.h"

namespace lakerace {
namespace {

constexpr int kSize = 64;

// White below a shallow edge over black: row y (from the bottom) is white up to x = 16 + y / 2,
// so the edge climbs a pixel every two rows.
void draw_staircase() {
    glViewport(0, 0, kSize, kSize);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    for (int y = 0; y < kSize; ++y) {
        glScissor(0, y, 16 + y / 2, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
}

struct SmoothingCase {
    const char* name;
    bool smooth;
};

class EdgeSmoothingTest : public ::testing::TestWithParam<SmoothingCase> {};

TEST_P(EdgeSmoothingTest, StepsAlongAnEdgeBlendOnlyWhenSmoothedAndFlatAreasKeepTheirColour) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    std::unique_ptr<GameWindow> window =
        GameWindow::open("edge smoothing test", kSize, kSize, /*fullscreen=*/false, error);
    if (!window)
        GTEST_SKIP() << "SDL cannot open an OpenGL ES 3.0 window here: " << error;
    ASSERT_EQ(window->drawable_width(), kSize);
    SceneTarget target;
    target.begin(kSize, kSize, 1.0f, GetParam().smooth);
    ASSERT_EQ(target.width(), kSize);
    draw_staircase();
    target.finish();
    std::vector<unsigned char> pixels = read_frame_pixels(kSize, kSize);
    auto red = [&](int x, int y) {  // y from the bottom, as GL reads rows
        return static_cast<int>(pixels[(static_cast<size_t>(y) * kSize + x) * 4]);
    };
    int greys = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x)
            greys += red(x, y) > 12 && red(x, y) < 243 ? 1 : 0;
        EXPECT_EQ(red(4, y), 255) << "white well inside, row " << y;
        EXPECT_EQ(red(kSize - 4, y), 0) << "black well outside, row " << y;
    }
    if (GetParam().smooth)
        EXPECT_GE(greys, kSize / 2) << "the steps blend";
    else
        EXPECT_EQ(greys, 0) << "a hard edge";
}

INSTANTIATE_TEST_SUITE_P(Targets, EdgeSmoothingTest,
                         ::testing::Values(SmoothingCase{"Smoothed", true},
                                           SmoothingCase{"Sharp", false}),
                         [](const auto& info) { return info.param.name; });

// High smooths on a GPU, whatever its driver calls it; a software rasteriser, which would pay as
// much for the pass as for the scene, and Low go without.
TEST(SceneEdgesSmoothedTest, AtHighOnAGpuOnly) {
    const struct {
        GraphicsQuality quality;
        const char* renderer;
        bool smoothed;
    } cases[] = {
        {GraphicsQuality::high, "Mali-G78", true},
        {GraphicsQuality::high, "ANGLE (NVIDIA, NVIDIA GeForce GTX 1660 Direct3D11)", true},
        {GraphicsQuality::high, "WebKit WebGL", true},
        {GraphicsQuality::high, "llvmpipe (LLVM 15.0.6, 256 bits)", false},
        {GraphicsQuality::high, "softpipe", false},
        {GraphicsQuality::high, "Google SwiftShader", false},
        {GraphicsQuality::low, "Mali-G78", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scene_edges_smoothed(c.quality, c.renderer), c.smoothed) << c.renderer;
}

}  // namespace
}  // namespace lakerace
