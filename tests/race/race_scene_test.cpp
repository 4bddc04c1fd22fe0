// Whole races on the committed lake circuit: the real scene file through the content loader,
// the program's platform services and real physics, driven in frames of 1/60 s.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/content_setup.h"
#include "app/game_types.h"
#include "app/platform_services.h"
#include "garage/car_stats.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"
#include "platform/core/type_registry.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/memory_prefs_store.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_button.h"
#include "platform/vehicle/car_ai_control.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/car_rescue.h"
#include "platform/vehicle/car_tuning.h"
#include "platform/vehicle/drive_input.h"
#include "platform/vehicle/waypoint_circuit.h"
#include "race/game_manager.h"
#include "race/level_row.h"
#include "race/race_hud.h"
#include "race/results_panel.h"
#include "race_scene_fixture.h"
#include "state/game_session.h"
#include "state/names.h"
#include "support/engine_fixture.h"

namespace lakerace {
namespace {

using namespace testing;

TEST_F(RaceSceneTest, IdlePlayerLosesLevelOneWhenCarOneCompletesItsLap) {
    start(game_mode::kChampionship, 1);
    EXPECT_EQ(text("Canvas/Lap Display/Total Lap"), "/1");
    EXPECT_EQ(text("Canvas/Position Display/Total Car Pos"), "/2");
    EXPECT_TRUE(shown(kCar1));
    EXPECT_FALSE(shown("Cars/Car 2"));
    EXPECT_FALSE(shown("Cars/Car 3"));
    EXPECT_TRUE(shown("Cameras/Intro Camera 1"));
    EXPECT_FALSE(shown("Cameras/Drive Camera"));

    run_to_game_time(4.9);
    EXPECT_TRUE(shown("Cameras/Intro Camera 1"));
    run_to_game_time(5.1);
    EXPECT_FALSE(shown("Cameras/Intro Camera 1"));
    EXPECT_TRUE(shown("Cameras/Intro Camera 2"));
    const glm::vec3 grid = at(kCar1).world_position();
    run_to_game_time(10.4);
    EXPECT_FALSE(driver(kCar1).is_running());
    EXPECT_LT(glm::distance(at(kCar1).world_position(), grid), 0.1f);

    run_to_game_time(10.6);
    EXPECT_TRUE(shown("Cameras/Drive Camera"));
    EXPECT_TRUE(shown("Canvas/Go Text"));
    EXPECT_TRUE(shown("Canvas/Game Control"));
    EXPECT_TRUE(driver(kCar1).is_running());
    ASSERT_TRUE(driver(kCar1).circuit());
    EXPECT_EQ(driver(kCar1).circuit()->object().path(), "Levels/Level 1/Circuit");
    const glm::vec3 player_grid = at(kPlayer).world_position();

    ASSERT_TRUE(run_until([&] { return shown("Canvas/Failed Panel"); }));
    // The failure comes in the frame car 1 completes its lap; the game stops at once, so its
    // freeze three seconds later never comes.
    EXPECT_EQ(driver(kCar1).lap_count(), 1);
    EXPECT_EQ(engine_.time().time_scale(), 0.0);
    EXPECT_FALSE(at(kCar1).get_component<RigidBody>()->is_kinematic());
    EXPECT_GT(game_time(), 10.5 + 15.0);
    EXPECT_FALSE(shown("Canvas/Win Banner"));
    EXPECT_EQ(prefs_->get_int(prefs_key::level_complete(1)), 0);
    EXPECT_EQ(prefs_->get_float(prefs_key::kScore), 0.0f);  // a lost race earns nothing
    EXPECT_LT(glm::distance(at(kPlayer).world_position(), player_grid), 0.5f);
    // Car 1 drove past the parked player through every position checkpoint of the lap.
    EXPECT_EQ(static_cast<size_t>(session().rival_passes[0]),
              at("Levels/Level 1/Position Checkpoints").live_children().size());
    EXPECT_EQ(session().player_passes, 0);
    EXPECT_EQ(text(kCurrentPosition), "2");
    EXPECT_TRUE(shown("Canvas/Standings/Car 1 Places/Place 1"));
    EXPECT_TRUE(shown("Canvas/Standings/Player Places/Place 2"));
    const glm::vec3 stopped = at(kCar1).world_position();
    run_for(5.0);
    EXPECT_EQ(at(kCar1).world_position(), stopped);
    EXPECT_TRUE(shown("Canvas/Failed Panel"));
    // The failed panel puts car 1's driver first with its time, and the player unplaced.
    const std::string results = "Canvas/Failed Panel/Results/";
    EXPECT_EQ(text(results + "Row 1/Name"), "Mika");
    EXPECT_EQ(text(results + "Row 1/Time").find(':'), 1u) << text(results + "Row 1/Time");
    EXPECT_EQ(text(results + "Row 2/Place"), "2nd");
    EXPECT_EQ(text(results + "Row 2/Name"), "You");
    EXPECT_EQ(text(results + "Row 2/Gap"), "did not finish");
    EXPECT_FALSE(shown(results + "Row 3"));
    EXPECT_EQ(text("Canvas/Failed Panel/Score"), "Score +0   Total 0");
}

TEST_F(RaceSceneTest, HeldThrottleDuringTheIntroLeavesThePlayerOnTheGrid) {
    engine_.services().get<DriveInput>().throttle = 1.0f;
    start(game_mode::kChampionship, 3);
    const glm::vec3 grid = at(kPlayer).world_position();
    run_to_game_time(10.4);
    EXPECT_LT(glm::distance(at(kPlayer).world_position(), grid), 0.5f);

    run_to_game_time(12.5);
    EXPECT_GT(glm::distance(at(kPlayer).world_position(), grid), 5.0f);
}

TEST_F(RaceSceneTest, TheGarageShowsTheHandlingEachCarRacesWith) {
    ASSERT_TRUE(content_errors_.empty());
    ASSERT_TRUE(engine_.scenes().load_now(scene_name::kGarage).ok());
    const CarStats* stats = engine_.scenes().find_component<CarStats>();
    ASSERT_NE(stats, nullptr);
    const std::vector<float> topSpeed = stats->topSpeed;
    const std::vector<float> acceleration = stats->acceleration;
    const std::vector<float> braking = stats->braking;
    const std::vector<float> grip = stats->grip;
    start(game_mode::kFree, 0);
    for (size_t car = 0; car < 4; ++car) {
        SCOPED_TRACE(car + 1);
        const CarTuning* tuning =
            at(kPlayer + std::string("/Garage Car ") + std::to_string(car + 1))
                .get_component<CarTuning>();
        ASSERT_NE(tuning, nullptr);
        ASSERT_LT(car, topSpeed.size());
        EXPECT_EQ(topSpeed[car], tuning->topSpeed);
        EXPECT_EQ(acceleration[car], tuning->acceleration);
        EXPECT_EQ(braking[car], tuning->braking);
        EXPECT_EQ(grip[car], tuning->grip);
    }
}

// What a won race looks like, level by level: the stages the player's drive goes through and
// the lap label at the finish.
struct WonRace {
    int level;
    std::vector<std::string> stages;
    std::vector<std::string> rivals;
    int car = 2;  // the garage car the player races, from 0: the roadster, unlocked by level 2
};

void PrintTo(const WonRace& race, std::ostream* out) {
    *out << "level " << race.level;
}

class WonRaceTest : public RaceSceneTest, public ::testing::WithParamInterface<WonRace> {};

TEST_P(WonRaceTest, AutopilotDrivesTheLapsThroughTheStagesToTheFinish) {
    const WonRace& race = GetParam();
    GameSession::of(engine_.services()).chosen_car = race.car;
    start(game_mode::kChampionship, race.level);
    // The laps the level's row races.
    const GameManager* manager = engine_.scenes().find_component<GameManager>();
    ASSERT_NE(manager, nullptr);
    const auto row = static_cast<size_t>(race.level - 1);
    ASSERT_LT(row, manager->levelRows.size());
    const int laps = manager->levelRows[row]->get_component<LevelRow>()->laps;
    // At its best the autopilot beats every level's rivals.
    drive_player(1.0f);
    const float lap = lap_length();

    // Each stage after the first appears while the player is in the lap it marks the end of;
    // the finish stage appears in the last lap and at no time before.
    std::vector<std::string> stages = {"startLap"};
    std::vector<std::string> lap_labels = {text(kCurrentLap)};
    ASSERT_TRUE(run_until([&] {
        for (const std::string& stage : kStages) {
            if (shown("Lap Stages/" + stage) && stage != stages.back()) {
                const int in_lap = static_cast<int>(player_travelled() / lap) + 1;
                EXPECT_EQ(in_lap, static_cast<int>(stages.size())) << stage;
                stages.push_back(stage);
            }
        }
        if (text(kCurrentLap) != lap_labels.back())
            lap_labels.push_back(text(kCurrentLap));
        return shown("Canvas/Win Banner") || shown("Canvas/Failed Panel");
    }));
    EXPECT_EQ(stages, race.stages);
    ASSERT_TRUE(shown("Canvas/Win Banner"));
    EXPECT_NEAR(player_travelled(), static_cast<float>(laps) * lap, 3.0f);
    std::vector<std::string> expected_labels;
    for (int n = 1; n <= laps; ++n)
        expected_labels.push_back(std::to_string(n));
    EXPECT_EQ(lap_labels, expected_labels);
    if (race.level <= 5) {
        EXPECT_EQ(prefs_->get_int(prefs_key::level_complete(race.level)), 1);
    }
    EXPECT_TRUE(at(kPlayer).get_component<RigidBody>()->is_kinematic());
    const float earned = prefs_->get_float(prefs_key::kScore);
    EXPECT_GT(earned, 0.0f);
    // The rings lie on the racing line: the player's drive collected those it did not leave
    // to pass a car, each once.
    const size_t rings_left = at("Track/Rings").live_children().size();
    EXPECT_LT(rings_left, 4u);
    EXPECT_EQ(log_.sink().count("111"), 4u - rings_left);

    // The HUD: a standings row for each car in the race, and a race clock that ran from the
    // controls showing to the finish, with the best lap no slower than the average.
    EXPECT_TRUE(shown("Canvas/Standings/Player Places"));
    for (int car = 1; car <= 3; ++car) {
        const std::string path = "Cars/Car " + std::to_string(car);
        const bool racing =
            std::find(race.rivals.begin(), race.rivals.end(), path) != race.rivals.end();
        EXPECT_EQ(shown("Canvas/Standings/Car " + std::to_string(car) + " Places"), racing) << path;
    }
    const LapTimes& times = at("Race").get_component<RaceHud>()->times();
    EXPECT_NEAR(times.race_seconds(), game_time() - kControlsShownAt, 0.1);
    ASSERT_TRUE(times.best_lap_seconds());
    EXPECT_LE(*times.best_lap_seconds(), times.race_seconds() / laps + kFrame);
    const std::string finish_time = text("Canvas/Lap Times/Race Time");
    EXPECT_EQ(finish_time, "Time " + format_race_time(times.race_seconds()));
    // The lap timer shows the lap that ended the race, not a new one from zero.
    EXPECT_GE(times.lap_seconds(), *times.best_lap_seconds());
    if (laps == 1) {
        EXPECT_DOUBLE_EQ(times.lap_seconds(), times.race_seconds());
    }
    EXPECT_EQ(text("Canvas/Lap Times/Lap Time"),
              "Last lap " + format_race_time(times.lap_seconds()));

    const double won_at = game_time();
    run_to_game_time(won_at + 3.9);
    EXPECT_EQ(text("Canvas/Lap Times/Race Time"), finish_time);
    EXPECT_FALSE(shown("Canvas/Level Complete Panel"));
    ASSERT_TRUE(run_until([&] { return shown("Canvas/Level Complete Panel"); }, 1.0));
    EXPECT_NEAR(game_time(), won_at + 4.0, 2 * kFrame);
    EXPECT_FALSE(shown("Canvas/Win Banner"));
    EXPECT_FALSE(shown("Canvas/Failed Panel"));
    EXPECT_EQ(engine_.time().time_scale(), 0.0);
    // The level's rivals raced their circuit behind the player.
    for (const std::string& car : race.rivals) {
        EXPECT_TRUE(shown(car)) << car;
        EXPECT_GT(driver(car).progress().travelled(), static_cast<float>(laps - 1) * lap)
            << car << " laps " << driver(car).lap_count() << " rescues "
            << at(car).get_component<CarRescue>()->rescues();
    }

    // The results: the player first with its race time, a row per racer, the player's laps, the
    // score and what the first win of the level unlocked.
    const std::string results = "Canvas/Level Complete Panel/";
    EXPECT_EQ(text(results + "Results/Row 1/Place"), "1st");
    EXPECT_EQ(text(results + "Results/Row 1/Name"), "You");
    EXPECT_EQ(text(results + "Results/Row 1/Time"), format_race_time(times.race_seconds()));
    EXPECT_EQ(text(results + "Results/Row 1/Gap"), "");
    for (size_t row = 2; row <= 4; ++row) {
        const std::string path = results + "Results/Row " + std::to_string(row);
        ASSERT_EQ(shown(path), row <= race.rivals.size() + 1) << path;
        if (shown(path)) {
            EXPECT_EQ(text(path + "/Place"), place_name(static_cast<int>(row)));
            EXPECT_NE(text(path + "/Name"), "You");
            const std::string gap = text(path + "/Gap");
            EXPECT_TRUE(gap == "still racing" || gap.starts_with("+")) << gap;
        }
    }
    for (int n = 1; n <= 6; ++n) {
        const std::string path = results + "Laps/Lap " + std::to_string(n);
        ASSERT_EQ(shown(path), n <= laps) << path;
        if (n <= laps) {
            EXPECT_TRUE(text(path).starts_with("Lap " + std::to_string(n) + "   ")) << text(path);
        }
    }
    EXPECT_EQ(text(results + "Score"), fmt::format("Score +{0:.0f}   Total {0:.0f}", earned));
    const std::map<int, std::string> unlocks = {{1, "Level 2 unlocked   Coupe unlocked"},
                                                {2, "Level 3 unlocked   Roadster unlocked"},
                                                {3, "Level 4 unlocked   Muscle unlocked"},
                                                {4, "Level 5 unlocked"},
                                                {5, "Level 6 unlocked"},
                                                {6, ""}};
    EXPECT_EQ(text(results + "Unlocked"), unlocks.at(race.level));

    // The panel's buttons wait while the win ad shows behind the loading screen, then restart
    // the same race.
    const std::string panel = "Canvas/Level Complete Panel/";
    EXPECT_FALSE(button(panel + "Restart").accepts_presses());
    ASSERT_TRUE(run_until([&] { return button(panel + "Restart").accepts_presses(); }, 8.0));
    EXPECT_TRUE(button(panel + "Next Level").accepts_presses());
    EXPECT_TRUE(button(panel + "Main Menu").accepts_presses());
    EXPECT_EQ(prefs_->get_float(prefs_key::kScore), earned);  // earned once
    button(panel + "Restart").Press();
    frames(2);
    EXPECT_EQ(engine_.time().time_scale(), 1.0);
    EXPECT_FALSE(shown("Canvas/Level Complete Panel"));
    EXPECT_TRUE(shown("Cameras/Intro Camera 1"));
    EXPECT_EQ(text(kCurrentLap), "1");
}

INSTANTIATE_TEST_SUITE_P(
    Levels, WonRaceTest,
    ::testing::Values(
        WonRace{1, {"startLap", "finishLap"}, {"Cars/Car 1"}},
        WonRace{2, {"startLap", "firstlap", "finishLap"}, {"Cars/Car 1", "Cars/Car 3"}},
        WonRace{3, {"startLap", "firstlap", "Secondlap", "finishLap"}, kAllRivals},
        WonRace{4, {"startLap", "firstlap", "Secondlap", "thirdlap", "finishLap"}, kAllRivals},
        // In the muscle car a rival spins off the road and comes back to race on.
        WonRace{5,
                {"startLap", "firstlap", "Secondlap", "thirdlap", "fourthlap", "finishLap"},
                kAllRivals,
                3},
        WonRace{6, kStages, kAllRivals, 3}),
    [](const ::testing::TestParamInfo<WonRace>& info) {
        return "Level" + std::to_string(info.param.level);
    });

TEST_F(RaceSceneTest, RankingFollowsThePositionCheckpointsInLevelOne) {
    start(game_mode::kChampionship, 1);
    // The grid: car 1 first, the player second, until anyone passes a position checkpoint.
    EXPECT_TRUE(shown("Canvas/Standings/Car 1 Places/Place 1"));
    EXPECT_TRUE(shown("Canvas/Standings/Player Places/Place 2"));
    EXPECT_EQ(text(kCurrentPosition), "-");
    // The start straight runs toward +X.
    EXPECT_GT(at(kCar1).world_position().x, at(kPlayer).world_position().x + 3.0f);
    drive_player();

    // Car 1 leaves the front of the grid first; the quicker autopilot passes it within the lap.
    ASSERT_TRUE(run_until([this] { return session().rival_passes[0] == 1; }));
    frame();
    EXPECT_EQ(session().player_passes, 0);
    EXPECT_TRUE(shown("Canvas/Standings/Car 1 Places/Place 1"));
    ASSERT_TRUE(run_until([this] { return session().player_passes == 12; }));
    frame();
    EXPECT_LT(session().rival_passes[0], 12);
    EXPECT_TRUE(shown("Canvas/Standings/Player Places/Place 1"));
    EXPECT_TRUE(shown("Canvas/Standings/Car 1 Places/Place 2"));
    EXPECT_FALSE(shown("Canvas/Standings/Car 1 Places/Place 1"));
    EXPECT_EQ(text(kCurrentPosition), "1");
}

TEST_F(RaceSceneTest, PauseButtonStopsTheRaceAndResumeGoesOn) {
    start(game_mode::kChampionship, 4);
    drive_player();
    run_for(2.0);
    ASSERT_TRUE(at("Music/Levels 4 to 6").get_component<AudioSource>()->is_playing());
    button("Canvas/Game Control/Pause").Press();
    frame();
    EXPECT_TRUE(shown("Canvas/Pause Panel"));
    EXPECT_FALSE(shown("Canvas/Game Control"));
    EXPECT_EQ(engine_.time().time_scale(), 0.0);
    EXPECT_FALSE(at("Music/Levels 4 to 6").get_component<AudioSource>()->is_playing());
    const glm::vec3 paused_at = at(kPlayer).world_position();
    run_for(2.0);
    EXPECT_EQ(at(kPlayer).world_position(), paused_at);

    button("Canvas/Pause Panel/Resume").Press();
    frame();
    EXPECT_FALSE(shown("Canvas/Pause Panel"));
    EXPECT_TRUE(shown("Canvas/Game Control"));
    EXPECT_TRUE(at("Music/Levels 4 to 6").get_component<AudioSource>()->is_playing());
    run_for(1.0);
    EXPECT_GT(glm::distance(at(kPlayer).world_position(), paused_at), 5.0f);
}

TEST_F(RaceSceneTest, FreeModeIsThePlayerAloneWithNoLapsOrPlaces) {
    auto& input = engine_.services().get<DriveInput>();
    // Free mode after a level 4 race: the stored level must set up nothing.
    start(game_mode::kFree, 4);
    EXPECT_TRUE(shown("Cameras/Drive Camera"));
    EXPECT_FALSE(shown("Cameras/Intro Camera 1"));
    EXPECT_TRUE(shown("Canvas/Game Control"));
    EXPECT_FALSE(shown("Canvas/Lap Display"));
    EXPECT_FALSE(shown("Canvas/Position Display"));
    EXPECT_FALSE(shown("Canvas/Standings"));
    for (int level = 1; level <= 6; ++level) {
        const std::string base = "Levels/Level " + std::to_string(level);
        EXPECT_FALSE(shown(base + "/Circuit")) << base;
        EXPECT_FALSE(shown(base + "/Checkpoints")) << base;
        EXPECT_FALSE(shown(base + "/Position Checkpoints")) << base;
    }
    EXPECT_TRUE(shown("Cars/Player/Garage Car 1"));

    const glm::vec3 start_at = at(kPlayer).world_position();
    input.throttle = 1.0f;
    run_for(8.0);
    input.throttle = 0.0f;
    for (const char* car : {"Cars/Car 1", "Cars/Car 2", "Cars/Car 3"})
        EXPECT_FALSE(shown(car)) << car;
    EXPECT_GT(glm::distance(at(kPlayer).world_position(), start_at), 50.0f);
    EXPECT_EQ(session().level_checkpoints[3], 0);
    EXPECT_EQ(session().passes_counted, 0);
    EXPECT_TRUE(at("Music/Free Mode").get_component<AudioSource>()->is_playing());
    EXPECT_FALSE(at("Music/Levels 4 to 6").get_component<AudioSource>()->is_playing());
    EXPECT_EQ(engine_.time().time_scale(), 1.0);

    // The HUD times laps at the start line all the same: the run-up to the line is no lap, and
    // each lap driven round after it is, the best of them shown.
    EXPECT_EQ(text("Canvas/Lap Times/Best Lap"), "Best -:--.-");
    // Free mode has no autopilot's circuit: the player's own controls steer round the loop.
    const CircuitRoute route =
        at("Levels/Level 1/Circuit").get_component<WaypointCircuit>()->route();
    const CarController& controller = *at(kPlayer).get_component<CarController>();
    auto drive_round = [&] {
        const SceneObject& car = at(kPlayer);
        const glm::vec3 target =
            route.point_at(route.nearest_distance(car.world_position()) + 14.0f);
        const glm::vec3 local =
            glm::inverse(car.world_rotation()) * (target - car.world_position());
        const float angle = std::atan2(-local.x, local.z);
        const float reach = std::max(glm::length(glm::vec2(local.x, local.z)), 1.0f);
        input.steer =
            controller.steer_for(std::atan2(2.0f * controller.wheelBase * std::sin(angle), reach));
        input.throttle = controller.speed() < 16.0f ? 0.7f : 0.0f;
    };
    const LapTimes& times = at("Race").get_component<RaceHud>()->times();
    ASSERT_TRUE(run_until(
        [&] {
            drive_round();
            return times.laps().size() == 2;
        },
        400.0))
        << times.laps().size() << " laps";
    const float lap_metres = route.length();
    for (double lap : times.laps()) {
        EXPECT_GT(lap, lap_metres / 20.0) << "no run-up or part lap counts";
        EXPECT_LT(lap, lap_metres / 8.0);
    }
    EXPECT_EQ(text("Canvas/Lap Times/Best Lap"),
              "Best " + format_race_time(*times.best_lap_seconds()));
    EXPECT_LT(times.lap_seconds(), 1.0) << "a new lap from the line";
}

}  // namespace
}  // namespace lakerace
