// What a whole race frame costs on an 844x390 phone screen at device pixel ratios 1, 2 and 3 at
// Low quality, on whatever GL ES 3.0 driver the machine has (Mesa's llvmpipe without a GPU): the
// 3D scene at its render scale, stretched over the screen, and the HUD over it at the screen's
// full resolution, including glFinish. Run with LP_NUM_THREADS=0 so the software renderer
// draws on the measured thread and the CPU time is all of the frame's work, whatever else the
// machine is doing. Skips where no window can be opened.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <cstdlib>
#include <memory>

#include "app/content_setup.h"
#include "app/frontend/game_window.h"
#include "app/frontend/window_game.h"
#include "app/frontend/window_gui_painter.h"
#include "app/headless_race.h"
#include "platform/assets/directory_asset_source.h"
#include "platform/core/settings.h"
#include "platform/render/font_atlas.h"
#include "platform/render/scene_target.h"
#include "platform/render/ui_renderer.h"
#include "platform/render/world_renderer.h"
#include "race_under_way.h"

namespace lakerace {
namespace {

constexpr int kPhoneWidth = 844;
constexpr int kPhoneHeight = 390;
constexpr int kLevel = 1;

void BM_PhoneRaceFrame(benchmark::State& state) {
    const auto ratio = static_cast<float>(state.range(0));
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string error;
    std::unique_ptr<GameWindow> window =
        GameWindow::open("phone frame bench", static_cast<int>(kPhoneWidth * ratio),
                         static_cast<int>(kPhoneHeight * ratio), false, error);
    if (!window) {
        state.SkipWithError(("no GL ES 3.0 window: " + error).c_str());
        return;
    }
    HeadlessRace race;
    if (!start_race_under_way(race, kLevel, state))
        return;
    auto settings = std::make_shared<Settings>();
    settings->quality = GraphicsQuality::low;
    race.engine().services().provide<Settings>(settings);
    DirectoryAssetSource assets(default_content_dir());
    WorldRenderer world(assets);
    UiRenderer ui(assets, kDefaultFont, kBoldFont);
    if (!world.valid() || !ui.valid()) {
        state.SkipWithError((world.error() + ui.error()).c_str());
        return;
    }
    const WindowGuiPainter painter;
    SceneTarget scene;
    const int width = window->drawable_width();
    const int height = window->drawable_height();
    for (auto _ : state) {
        race.step();
        draw_game_frame(race.engine(), painter, world, ui, width, height, &scene, ratio);
        glFinish();
    }
    state.counters["scene_pixels"] = scene.width() * scene.height();
    state.counters["screen_pixels"] = width * height;
}
BENCHMARK(BM_PhoneRaceFrame)
    ->ArgName("dpr")
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);

}  // namespace
}  // namespace lakerace
