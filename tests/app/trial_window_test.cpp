// The time trial, the personal bests and the race replay in the real window frontend, drawn
// offscreen on a fake clock: the mode panel's Time trial button taken by touch leads to the
// trial, where the ghost of a quicker lap (driven headless first, kept in the data directory)
// is drawn ahead of the player with the first sector's split in red; the level panel shows the
// bests kept under the open levels; a won race's replay cuts to a trackside camera looking at
// the leader, and leaves the cars where the race left them. Set LAKERACE_TRIAL_SHOTS to a
// directory to keep a picture of each.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "app/content_setup.h"
#include "app/frontend/window_game.h"
#include "app/game_setup.h"
#include "app/game_types.h"
#include "platform/assets/directory_asset_source.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/type_registry.h"
#include "platform/prefs/memory_prefs_store.h"
#include "platform/render/frame_pixels.h"
#include "platform/render/png_file.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_layout.h"
#include "platform/vehicle/car_ai_control.h"
#include "state/game_session.h"
#include "state/personal_bests.h"
#include "support/test_files.h"
#include "trial/race_replay.h"
#include "trial/time_trial.h"

namespace lakerace {
namespace {

constexpr double kFrameSeconds = 1.0 / 15.0;

class TrialWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::setenv("XDG_CONFIG_HOME", (dir_.path() / "config").c_str(), 1);
        ::setenv("XDG_STATE_HOME", (dir_.path() / "state").c_str(), 1);
        register_game_types(type_registry());
    }
    void TearDown() override { game_.reset(); }

    GameSetup setup(const std::string& scene) {
        return {.assets = std::make_shared<DirectoryAssetSource>(default_content_dir()),
                .data_dir = dir_.path() / "data",
                .prefs = prefs_,
                .offline = true,
                .scene = scene};
    }

    // Drives a lap of the time trial headless with the autopilot at full pace, which keeps it
    // as the first car's best lap and ghost.
    void drive_a_best_lap() {
        FakeClock clock;
        Engine engine(clock);
        std::ostringstream err;
        ASSERT_TRUE(start_game(engine, setup("time_trial_lake"), err)) << err.str();
        engine.run_frame();
        SceneObject* car = engine.scenes().active()->find("Cars/Player");
        ASSERT_NE(car, nullptr);
        car->get_component<CarAIControl>()->set_enabled(true);
        auto* trial = engine.scenes().find_component<TimeTrial>();
        ASSERT_NE(trial, nullptr);
        for (int frame = 0; frame < 90 * 60 && trial->lapsDone < 1; ++frame) {
            clock.advance(1.0 / 60.0);
            engine.run_frame();
        }
        ASSERT_EQ(trial->lapsDone, 1);
    }

    void open(const std::string& scene) {
        clock_ = std::make_shared<FakeClock>();
        const WindowGameOptions options{.width = 1280, .height = 720, .clock = clock_};
        std::ostringstream err;
        std::unique_ptr<GameWindow> window = open_game_window(options, err);
        if (!window)
            GTEST_SKIP() << "no offscreen window here: " << err.str();
        game_ = WindowGame::start(std::move(window), setup(scene), options, err);
        ASSERT_TRUE(game_) << err.str();
    }

    int width() const { return game_->window().drawable_width(); }
    int height() const { return game_->window().drawable_height(); }
    SceneObject* find(const std::string& path) {
        Scene* scene = game_->engine().scenes().active();
        return scene ? scene->find(path) : nullptr;
    }
    bool shown(const std::string& path) {
        SceneObject* object = find(path);
        return object && object->active_in_hierarchy();
    }
    std::string text(const std::string& path) {
        SceneObject* object = find(path);
        TextLabel* label = object ? object->get_component<TextLabel>() : nullptr;
        return label ? label->text : "(no label at " + path + ")";
    }

    void frame() {
        clock_->advance(kFrameSeconds);
        std::optional<int> ended = game_->frame();
        ASSERT_FALSE(ended) << "the game ended with status " << *ended;
    }
    void run_until(const std::function<bool()>& done, double seconds) {
        for (double t = 0.0; t < seconds && !done() && !HasFatalFailure(); t += kFrameSeconds)
            frame();
    }
    // A finger on the middle of the object at `path` and off again, as a player taps it.
    void tap(const std::string& path) {
        SceneObject* object = find(path);
        ASSERT_NE(object, nullptr) << path;
        const PixelRect rect = screen_rect(*object, width(), height());
        for (bool down : {true, false}) {
            SDL_Event event{};
            event.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
            event.tfinger.touchId = 1;
            event.tfinger.fingerId = 1;
            event.tfinger.x = (rect.x + rect.width / 2.0f) / static_cast<float>(width());
            event.tfinger.y = (rect.y + rect.height / 2.0f) / static_cast<float>(height());
            event.tfinger.pressure = 1.0f;
            ASSERT_EQ(SDL_PushEvent(&event), 1);
            frame();
        }
    }
    void shot(const std::string& name) {
        const char* dir = std::getenv("LAKERACE_TRIAL_SHOTS");
        if (!dir || !*dir)
            return;
        Status written = write_png(std::string(dir) + "/trial-" + name + ".png", width(), height(),
                                   read_frame_pixels(width(), height()));
        EXPECT_TRUE(written.ok()) << written.message();
    }

    TempDir dir_;
    std::shared_ptr<MemoryPrefsStore> prefs_ = std::make_shared<MemoryPrefsStore>();
    std::shared_ptr<FakeClock> clock_;
    std::unique_ptr<WindowGame> game_;
};

TEST_F(TrialWindowTest, RacesTheGhostOfTheBestLapAhead) {
    ASSERT_NO_FATAL_FAILURE(drive_a_best_lap());
    ASSERT_NO_FATAL_FAILURE(open("Loadingscene"));
    // As after the garage's confirm: the menu opens on its mode panel.
    GameSession::of(game_->engine().services()).menu_opens_on_modes = 1;
    run_until([&] { return shown("Canvas/ModePanel/TimeTrial"); }, 2.0);
    ASSERT_NO_FATAL_FAILURE(tap("Canvas/ModePanel/TimeTrial"));
    run_until([&] { return find("Trial") != nullptr; }, 2.0);
    ASSERT_NE(find("Trial"), nullptr) << "the Time trial button led nowhere";
    frame();
    EXPECT_EQ(text("Canvas/Lap Times/Best Lap").substr(0, 5), "Best ");
    EXPECT_NE(text("Canvas/Lap Times/Best Lap"), "Best -:--.-");

    // A slower driver this time, so the ghost pulls ahead.
    auto* driver = find("Cars/Player")->get_component<CarAIControl>();
    driver->paceFactor = 0.85f;
    driver->set_enabled(true);
    run_until([&] { return shown("Canvas/Split"); }, 30.0);
    ASSERT_TRUE(shown("Canvas/Split")) << "no split by the first sector";
    frame();
    shot("ghost-and-split");
    EXPECT_EQ(text("Canvas/Split").substr(0, 10), "Sector 1  ");
    EXPECT_EQ(text("Canvas/Split")[10], '+');
    const TextLabel* split = find("Canvas/Split")->get_component<TextLabel>();
    EXPECT_GT(split->color[0], split->color[1]) << "a loss shows red";
    ASSERT_TRUE(shown("Ghost"));
    const glm::vec3 car = find("Cars/Player")->world_position();
    const glm::vec3 ghost = find("Ghost")->world_position();
    const glm::vec3 ahead = find("Cars/Player")->world_rotation() * glm::vec3(0, 0, 1);
    EXPECT_GT(glm::dot(ghost - car, ahead), 3.0f) << "the ghost is not ahead of the car";
}

TEST_F(TrialWindowTest, TheLevelPanelShowsTheBestsOfTheOpenLevels) {
    prefs_->set_int("LevelComplete1", 1);
    ASSERT_TRUE(personal_best::record(*prefs_, personal_best::race_time_key(1, 0), 158.44));
    ASSERT_TRUE(personal_best::record(*prefs_, personal_best::race_lap_key(1, 0), 49.72));
    ASSERT_TRUE(personal_best::record(*prefs_, personal_best::race_lap_key(2, 0), 48.31));
    ASSERT_TRUE(personal_best::record(*prefs_, personal_best::race_time_key(3, 0), 200.0));
    ASSERT_NO_FATAL_FAILURE(open("Loadingscene"));
    // As after the garage's confirm: the menu opens on its mode panel.
    GameSession::of(game_->engine().services()).menu_opens_on_modes = 1;
    run_until([&] { return shown("Canvas/ModePanel/Championship"); }, 2.0);
    ASSERT_NO_FATAL_FAILURE(tap("Canvas/ModePanel/Championship"));
    run_until([&] { return shown("Canvas/LevelPanel"); }, 2.0);
    frame();
    shot("level-panel-bests");
    EXPECT_EQ(text("Canvas/LevelPanel/Level1/Best"), "Best 2:38.4  lap 0:49.7");
    EXPECT_EQ(text("Canvas/LevelPanel/Level2/Best"), "Best lap 0:48.3");
    // Level 3 is still locked: what is kept for it waits until it opens.
    EXPECT_EQ(text("Canvas/LevelPanel/Level3/Best"), "");
}

TEST_F(TrialWindowTest, ReplaysTheRaceFromATracksideCamera) {
    ASSERT_NO_FATAL_FAILURE(open("race_track_lake"));
    Engine& engine = game_->engine();
    // The race itself runs undrawn, as fast as headless; only the replay is drawn.
    bool driving = false;
    for (int frame = 0; frame < 150 * 60 && !shown("Canvas/Level Complete Panel"); ++frame) {
        clock_->advance(1.0 / 60.0);
        engine.run_frame();
        if (!driving && shown("Canvas/Game Control")) {
            find("Cars/Player")->get_component<CarAIControl>()->set_enabled(true);
            driving = true;
        }
    }
    ASSERT_TRUE(shown("Canvas/Level Complete Panel")) << "the race was not won";
    // The panel's buttons take presses once its level-win ad break is over.
    auto* replay_button = find("Canvas/Level Complete Panel/Replay")->get_component<UiButton>();
    for (int frame = 0; frame < 10 * 60 && !replay_button->accepts_presses(); ++frame) {
        clock_->advance(1.0 / 60.0);
        engine.run_frame();
    }
    const glm::vec3 finished_at = find("Cars/Player")->world_position();
    frame();
    shot("finish-panel");
    EXPECT_EQ(text("Canvas/Level Complete Panel/Best Time Line").substr(0, 14), "New best time ");
    ASSERT_NO_FATAL_FAILURE(tap("Canvas/Level Complete Panel/Replay"));
    auto* replay = engine.scenes().find_component<RaceReplay>();
    ASSERT_TRUE(replay && replay->playing) << "Replay did not start the replay";
    ASSERT_NO_FATAL_FAILURE(tap("Canvas/Replay Panel/Speed"));
    run_until([&] { return replay->shot >= 0; }, 6.0);
    ASSERT_GE(replay->shot, 0) << "no cut to a trackside camera";
    frame();
    shot("replay-trackside");
    const SceneObject* camera = find("Cameras/Replay Camera");
    const SceneObject* point = replay->cameraPoints[static_cast<size_t>(replay->shot)].get();
    EXPECT_LT(glm::distance(camera->world_position(), point->world_position()), 0.01f);
    // It looks at the leader, the only car ahead of the player this early in a level-1 race or
    // the player.
    float nearest_angle = 180.0f;
    for (const char* car : {"Cars/Player", "Cars/Car 1"}) {
        const glm::vec3 to = glm::normalize(find(car)->world_position() - camera->world_position());
        const glm::vec3 look = camera->world_rotation() * glm::vec3(0, 0, 1);
        nearest_angle = std::min(nearest_angle, glm::degrees(std::acos(glm::dot(to, look))));
    }
    EXPECT_LT(nearest_angle, 5.0f);
    ASSERT_NO_FATAL_FAILURE(tap("Canvas/Replay Panel/Back"));
    EXPECT_FALSE(replay->playing);
    EXPECT_TRUE(shown("Canvas/Level Complete Panel"));
    EXPECT_LT(glm::distance(find("Cars/Player")->world_position(), finished_at), 1e-3f);
}

}  // namespace
}  // namespace lakerace
