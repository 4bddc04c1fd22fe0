/*
 * Plays a small race scene and checks what the stored score holds before the win banner shows,
 * after it shows and after it shows a second time. A case writes mode, level and earlier score to
 * the prefs, enters the scene, destroys the rings it collects, sets the place text and then
 * switches the banner on. RaceScore shares those prefs and holds handles to the banner, place
 * label and rings, so the test drives it through them without calling it.
 */
#include <gtest/gtest.h>

#include <string>

#include "race/race_fixture.h"
#include "race/race_score.h"
#include "state/names.h"

namespace lakerace {
namespace {

struct ScoreCase {
    const char* name;
    int mode;
    int level;
    std::string place;
    int rings_collected;
    float already;   // "Score" before the race
    float expected;  // after the win banner shows
};

// A race with three rings and a win banner; 100/50 points for 1st/2nd, 10 a ring, +50 % a
// level.
class RaceScoreTest : public testing::RaceFixture, public ::testing::WithParamInterface<ScoreCase> {
  protected:
    // The builder runs when the scene is entered, so the raw pointers below are null until
    // enter("race") has been called.
    void SetUp() override {
        add_scene("race", [this](Scene& scene) {
            SceneObject& root = scene.create_object("Race");
            banner_ = &root.add_child("WinBanner");
            banner_->set_active(false);
            SceneObject& place = root.add_child("Place");
            place_ = &place.add_component<TextLabel>();
            rings_ = &root.add_child("Rings");
            for (int i = 0; i < 3; ++i)
                rings_->add_child("Ring" + std::to_string(i));
            score_ = &root.add_component<RaceScore>();
            score_->gameWin = *banner_;
            score_->place = *place_;
            score_->rings = *rings_;
            score_->placePoints = {100.0f, 50.0f};
            score_->ringPoints = 10.0f;
            score_->levelFactor = 0.5f;
        });
    }

    SceneObject* banner_ = nullptr;
    TextLabel* place_ = nullptr;
    SceneObject* rings_ = nullptr;
    RaceScore* score_ = nullptr;
};

TEST_P(RaceScoreTest, AWonRaceAddsItsPointsToTheStoredScoreOnce) {
    const ScoreCase& race = GetParam();
    prefs_->set_int(prefs_key::kMode, race.mode);
    prefs_->set_int(prefs_key::kLevel, race.level);
    prefs_->set_float(prefs_key::kScore, race.already);
    enter("race");
    // The list is fetched again for each ring, so front() is the next one left. rings_collected
    // must not exceed the three rings built above.
    for (int i = 0; i < race.rings_collected; ++i)
        rings_->live_children().front()->destroy();
    place_->text = race.place;
    frames(3);
    EXPECT_EQ(prefs_->get_float(prefs_key::kScore), race.already);  // nothing before the finish

    banner_->set_active(true);
    frame();
    EXPECT_FLOAT_EQ(prefs_->get_float(prefs_key::kScore), race.expected);
    // The banner shows again after a second finish signal: no second award.
    banner_->set_active(false);
    // A frame with the banner off lets the score script meet a real second showing; without it
    // both switches would fall between two frames.
    frame();
    banner_->set_active(true);
    frames(2);
    EXPECT_FLOAT_EQ(prefs_->get_float(prefs_key::kScore), race.expected);
}

// Second place in level 3 earns (50 + 3 * 10) * (1 + 0.5 * 2) = 160, and 20 already stored makes
// 180. Place 4 lies past the two place points and "-" is no number, so only rings count there: 5 +
// 2 * 10 = 25.
INSTANTIATE_TEST_SUITE_P(
    Races, RaceScoreTest,
    ::testing::Values(ScoreCase{"FirstInLevelOne", 2, 1, "1", 0, 0.0f, 100.0f},
                      ScoreCase{"SecondWithRingsInLevelThree", 2, 3, "2", 3, 20.0f, 180.0f},
                      ScoreCase{"PlaceBeyondThePointsOnlyRings", 2, 1, "4", 2, 5.0f, 25.0f},
                      ScoreCase{"NoPlaceShownOnlyRings", 2, 1, "-", 1, 0.0f, 10.0f},
                      ScoreCase{"FreeModeEarnsNothing", 1, 0, "1", 3, 40.0f, 40.0f}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace lakerace
