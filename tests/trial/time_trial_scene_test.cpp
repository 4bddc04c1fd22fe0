// The time trial on the committed lake circuit: the ghost kept of a lap and read back from its
// file at the next start drives exactly where the car drove, within a centimetre at every frame
// of the lap, and the car's lap beats nothing it did not beat.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "platform/prefs/data_files.h"
#include "platform/ui/text_label.h"
#include "platform/vehicle/car_ai_control.h"
#include "state/names.h"
#include "state/personal_bests.h"
#include "support/shipped_content_fixture.h"
#include "trial/time_trial.h"

namespace lakerace {
namespace {

class TimeTrialSceneTest : public testing::ShippedContentFixture {
  protected:
    TimeTrialSceneTest() { engine_.services().provide(std::make_shared<DataFiles>(dir_.path())); }

    TimeTrial& start() {
        EXPECT_TRUE(engine_.scenes().load_now(scene_name::kTimeTrial).ok());
        frame();
        at("Cars/Player").get_component<CarAIControl>()->set_enabled(true);
        return *engine_.scenes().find_component<TimeTrial>();
    }

    TempDir dir_;
};

TEST_F(TimeTrialSceneTest, TheGhostDrivesTheKeptLapWithinACentimetre) {
    // The first lap, with where the car was at each moment of it.
    TimeTrial* trial = &start();
    std::map<double, glm::vec3> driven;
    while (trial->lapsDone < 1 && trial->seconds() < 90.0) {
        frame();
        if (trial->lap_seconds() > 0.0 && trial->lapsDone == 0)
            driven[trial->lap_seconds()] = at("Cars/Player").world_position();
    }
    ASSERT_EQ(trial->lapsDone, 1);
    ASSERT_GT(driven.size(), 1000u);
    const double kept = trial->lastLap;
    EXPECT_TRUE(personal_best::read(*prefs_, personal_best::trial_lap_key(0)).has_value());

    // The next start reads the lap from its file and the ghost drives it as the car crosses.
    trial = &start();
    ASSERT_TRUE(trial->best_ghost().has_value());
    EXPECT_NEAR(trial->best_ghost()->lap_seconds, kept, 1e-5);
    int compared = 0;
    float worst = 0.0f;
    while (trial->lapsDone < 1 && trial->seconds() < 90.0) {
        frame();
        const double lap = trial->lap_seconds();
        auto after = driven.lower_bound(lap);
        if (lap <= 0.0 || after == driven.begin() || after == driven.end() || !trial->ghostShown)
            continue;
        // The first lap's place at this lap time, between the two frames around it.
        auto before = std::prev(after);
        const float share =
            static_cast<float>((lap - before->first) / (after->first - before->first));
        const glm::vec3 was = glm::mix(before->second, after->second, share);
        worst = std::max(worst, glm::distance(at("Ghost").world_position(), was));
        ++compared;
    }
    EXPECT_GT(compared, 1000);
    EXPECT_LT(worst, 0.01f);
    // The same lap again is no new best: the best stays the first lap's.
    EXPECT_NEAR(*personal_best::read(*prefs_, personal_best::trial_lap_key(0)), kept, 1e-4);
}

TEST_F(TimeTrialSceneTest, TheTitleAndTheKeysHintShowOverTheFirstSecondsThenFade) {
    start();
    const char* const kFading[] = {"Canvas/Title", "Canvas/Game Control/Controls Hint"};
    auto opacity = [&](const char* path) {
        const TextLabel& label = *at(path).get_component<TextLabel>();
        return label.is_running() ? label.color[3] : 0.0f;
    };
    run_for(2.0);
    for (const char* path : kFading)
        EXPECT_FLOAT_EQ(opacity(path), 1.0f) << path << " is not on show at the start";
    run_for(6.0);
    for (const char* path : kFading) {
        EXPECT_GT(opacity(path), 0.0f) << path;
        EXPECT_LT(opacity(path), 1.0f) << path << " is not fading";
    }
    run_for(3.0);
    for (const char* path : kFading)
        EXPECT_EQ(opacity(path), 0.0f) << path << " stays on screen";
}

}  // namespace
}  // namespace lakerace
