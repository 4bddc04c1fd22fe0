// What drawing one race frame costs at 1280x720 on whatever GL ES 3.0 driver the machine has
// (Mesa's llvmpipe without a GPU), at low and high quality, with four cars on the lake circuit:
// the frame time including glFinish, and the GPU-independent draw calls and triangles per
// frame. Skips where no window can be opened.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <cstdlib>
#include <memory>

#include "app/content_setup.h"
#include "app/frontend/game_window.h"
#include "app/game_types.h"
#include "app/platform_services.h"
#include "platform/assets/directory_asset_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/prefs/memory_prefs_store.h"
#include "platform/render/world_renderer.h"
#include "platform/vehicle/car_ai_control.h"
#include "race/game_manager.h"
#include "state/names.h"

namespace lakerace {
namespace {

constexpr double kFrame = 1.0 / 60.0;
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
    ScopedLogCapture quiet;
    register_game_types(type_registry());
    auto prefs = std::make_shared<MemoryPrefsStore>();
    prefs->set_int(prefs_key::kMode, game_mode::kChampionship);
    prefs->set_int(prefs_key::kLevel, kFourCarLevel);
    FakeClock clock;
    Engine engine(clock);
    engine.services().provide<PrefsStore>(prefs);
    install_platform_services(engine, {.data_dir = {}, .offline = true});
    if (!attach_content(engine, default_content_dir()).empty() ||
        !engine.scenes().load_now(scene_name::kRace).ok()) {
        state.SkipWithError("the race scene did not load");
        return;
    }
    GameManager* race = engine.scenes().find_component<GameManager>();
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
        clock.advance(kFrame);
        engine.run_frame();
        stats = world.draw(engine.scenes(), width, height, quality, engine.time().game_time());
        glFinish();
    };
    for (int i = 0; i < kWarmUpFrames; ++i) {
        clock.advance(kFrame);
        engine.run_frame();
        if (race->drivecamera && race->drivecamera->active_in_hierarchy())
            race->GetplayerCar->get_component<CarAIControl>()->set_enabled(true);
    }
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
