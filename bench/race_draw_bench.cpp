// What drawing one race frame costs at 1280x720 on whatever GL ES 3.0 driver the machine has
// (Mesa's llvmpipe without a GPU), at low and high quality, with four cars on the lake circuit:
// the frame time including glFinish, and the GPU-independent draw calls and triangles per
// frame. Skips where no window can be opened.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <cstdlib>
#include <memory>
#include <sstream>

#include "app/content_setup.h"
#include "app/frontend/game_window.h"
#include "app/game_types.h"
#include "app/headless_race.h"
#include "platform/assets/directory_asset_source.h"
#include "platform/core/type_registry.h"
#include "platform/render/world_renderer.h"

namespace lakerace {
namespace {

constexpr int kWarmUpFrames = 16 * 60;  // past the intro and the go sign
constexpr int kFourCarLevel = 6;

void BM_RaceDraw(benchmark::State& state) {
    GraphicsQuality quality = state.range(0) ? GraphicsQuality::high : GraphicsQuality::low;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string error;
    std::unique_ptr<GameWindow> window = GameWindow::open(
        "race draw bench", GameWindow::kDefaultWidth, GameWindow::kDefaultHeight, false, error);
    if (!window) {
        state.SkipWithError(("no GL ES 3.0 window: " + error).c_str());
        return;
    }
    register_game_types(type_registry());
    HeadlessRace race;
    std::ostringstream err;
    if (!race.load(default_content_dir(), kFourCarLevel, 0, err)) {
        state.SkipWithError(err.str().c_str());
        return;
    }
    DirectoryAssetSource assets(default_content_dir());
    WorldRenderer world(assets);
    if (!world.valid()) {
        state.SkipWithError(world.error().c_str());
        return;
    }
    int width = window->drawable_width();
    int height = window->drawable_height();
    WorldStats stats;
    auto frame = [&] {
        race.step();
        stats = world.draw(race.engine().scenes(), width, height, quality, race.now());
        glFinish();
    };
    for (int i = 0; i < kWarmUpFrames; ++i)
        race.step();
    for (auto _ : state)
        frame();
    state.counters["draw_calls"] = stats.draw_calls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
}
BENCHMARK(BM_RaceDraw)
    ->ArgName("high")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120);

}  // namespace
}  // namespace lakerace
