// Draws the real menu scene in an offscreen window and reads the pixels back: the title panel
// and a menu button show their colours inside the rectangles their layouts give. Skips where
// SDL cannot make an OpenGL ES 3.0 context (a machine with no GL at all).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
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
#include "platform/core/type_registry.h"
#include "platform/prefs/memory_prefs_store.h"
#include "platform/render/font_atlas.h"
#include "platform/render/frame_pixels.h"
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

TEST(MenuRenderTest, TheTitlePanelAndAButtonShowWhereTheirRectanglesSay) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    std::unique_ptr<GameWindow> window =
        GameWindow::open("menu render test", GameWindow::kDefaultWidth, GameWindow::kDefaultHeight,
                         /*fullscreen=*/false, error);
    if (!window)
        GTEST_SKIP() << "SDL cannot open an OpenGL ES 3.0 window here: " << error;

    register_game_types(type_registry());
    TempDir data;
    FakeClock clock;
    Engine engine(clock);
    auto assets = std::make_shared<DirectoryAssetSource>(default_content_dir());
    auto painter = std::make_shared<WindowGuiPainter>();
    std::ostringstream err;
    ASSERT_TRUE(start_game(engine,
                           {.assets = assets,
                            .data_dir = data.path(),
                            .prefs = std::make_shared<MemoryPrefsStore>(),
                            .offline = true,
                            .painter = painter},
                           err))
        << err.str();
    WorldRenderer world(*assets);
    UiRenderer ui(*assets, kDefaultFont);
    ASSERT_TRUE(world.valid()) << world.error();
    ASSERT_TRUE(ui.valid()) << ui.error();

    int width = window->drawable_width();
    int height = window->drawable_height();
    for (int i = 0; i < kFrames; ++i) {
        clock.advance(1.0 / 60.0);
        painter->begin_frame(width, height);
        engine.run_frame();
        draw_game_frame(engine, *painter, world, ui, width, height);
    }
    std::vector<unsigned char> pixels = read_frame_pixels(width, height);

    // A point a little way into each rectangle, clear of its centred label.
    struct Probe {
        const char* path;
        float across, down;
    };
    for (const Probe& probe :
         {Probe{"Canvas/Title", 0.05f, 0.05f}, Probe{"Canvas/MoreGames", 0.08f, 0.15f}}) {
        SceneObject* object = engine.scenes().active()->find(probe.path);
        ASSERT_NE(object, nullptr) << probe.path;
        ASSERT_TRUE(object->active_in_hierarchy()) << probe.path;
        UiColor color = object->get_component<UiImage>()->color;
        PixelRect rect = screen_rect(*object, width, height);
        int x = static_cast<int>(rect.x + rect.width * probe.across);
        int y = static_cast<int>(rect.y + rect.height * probe.down);
        ASSERT_TRUE(x >= 0 && x < width && y >= 0 && y < height) << probe.path;
        // GL rows run bottom up.
        const unsigned char* pixel =
            &pixels[(static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) +
                     static_cast<size_t>(x)) *
                    4];
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_NEAR(pixel[channel], std::lround(color[channel] * 255.0f), 2)
                << probe.path << " channel " << channel << " at " << x << "," << y;
    }
}

}  // namespace
}  // namespace lakerace
