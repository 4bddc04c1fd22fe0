// What drawing one race frame costs at 1280x720 on whatever GL ES 3.0 driver the machine has
// (Mesa's llvmpipe without a GPU), at low and high quality, with four cars on the lake circuit:
// the frame time including the scene target's pass to the screen and glFinish, and the
// GPU-independent draw calls, triangles and instance buffers sent to the GPU per frame. High
// smooths the scene's edges as the game does on this GL (not on a software rasteriser); with
// `smoothed` it always does, which shows what the pass costs here. Skips where no window can be
// opened.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <cstdlib>
#include <memory>

#include "app/content_setup.h"
#include "app/frontend/game_window.h"
#include "app/headless_race.h"
#include "platform/assets/directory_asset_source.h"
#include "platform/render/scene_target.h"
#include "platform/render/world_renderer.h"
#include "race_under_way.h"

namespace lakerace {
namespace {

constexpr int kFourCarLevel = 6;

void BM_RaceDraw(benchmark::State& state) {
    GraphicsQuality quality = state.range(0) ? GraphicsQuality::high : GraphicsQuality::low;
    bool always_smoothed = state.range(1) != 0;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string error;
    std::unique_ptr<GameWindow> window = GameWindow::open(
        "race draw bench", GameWindow::kDefaultWidth, GameWindow::kDefaultHeight, false, error);
    if (!window) {
        state.SkipWithError(("no GL ES 3.0 window: " + error).c_str());
        return;
    }
    HeadlessRace race;
    if (!start_race_under_way(race, kFourCarLevel, state))
        return;
    DirectoryAssetSource assets(default_content_dir());
    WorldRenderer world(assets);
    if (!world.valid()) {
        state.SkipWithError(world.error().c_str());
        return;
    }
    int width = window->drawable_width();
    int height = window->drawable_height();
    SceneTarget target;
    WorldStats stats;
    auto frame = [&] {
        race.step();
        target.begin(width, height, scene_render_scale(quality, 1.0f),
                     always_smoothed || scene_edges_smoothed(quality, target.gl_renderer()));
        stats = world.draw(race.engine().scenes(), target.width(), target.height(), quality,
                           race.now());
        target.finish();
        glFinish();
    };
    for (auto _ : state)
        frame();
    state.counters["draw_calls"] = stats.draw_calls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["instance_uploads"] = stats.instance_uploads;
}
BENCHMARK(BM_RaceDraw)
    ->ArgNames({"high", "smoothed"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120);

}  // namespace
}  // namespace lakerace
