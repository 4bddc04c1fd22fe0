/*
 * Checks which lines RaceResults lists as unlocked by a win, using a small scene with three level
 * rows. Each case stores its choices, enters the scene, reads the list before the win, then marks
 * the level complete and reads it again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "race/level_row.h"
#include "race/race_fixture.h"
#include "race/race_results.h"
#include "state/names.h"

namespace lakerace {
namespace {

// One race to try: the level won, a key stored beforehand and the lines expected after the win.
struct UnlockCase {
    const char* name;
    int level;
    const char* stored_key;  // set to 1 before the race, or nullptr
    std::vector<std::string> lines;
};

// Three championship levels: level 1's win unlocks the Coupe (its ad key "Car2Status"), level
// 2's the Roadster ("Car3Status") and level 3's the Muscle, which has no ad.
class RaceResultsTest : public testing::RaceFixture {
  protected:
    RaceResultsTest() {
        add_scene("race", [this](Scene& scene) {
            // Loading the scene builds it anew, so results_ is pointed at the new component for
            // each case.
            SceneObject& root = scene.create_object("Race");
            results_ = &root.add_component<RaceResults>();
            for (int level = 1; level <= 3; ++level) {
                SceneObject& row = root.add_child("Level " + std::to_string(level));
                // A level against car 1 alone, one lap stage.
                auto& rules = row.add_component<LevelRow>();
                rules.laps = level;
                rules.rivals = {1};
                rules.freezeDelays = {3.0f};
                rules.lapThresholds = {5};
                rules.gridOrder = {1, 0};
                results_->levelRows.emplace_back(row);
            }
            // Both lists go by level minus one: level 2 takes index 1, the Roadster and
            // "Car3Status". The empty key means that no stored ad can have opened the Muscle
            // already.
            results_->carUnlocks = {"Coupe", "Roadster", "Muscle"};
            results_->carUnlockKeys = {"Car2Status", "Car3Status", ""};
        });
    }

    RaceResults* results_ = nullptr;
};

TEST_F(RaceResultsTest, AFirstWinNamesTheNextLevelAndTheCarItUnlocksUnlessTheCarWasOpenAlready) {
    // In the third case the stored key belongs to car 2 while level 2 unlocks car 3, so the
    // Roadster is still listed. Level 3 is the last row, so its win names no next level.
    const UnlockCase cases[] = {
        {"level 1", 1, nullptr, {"Level 2", "Coupe"}},
        {"car 2 unlocked by its ad", 1, "Car2Status", {"Level 2"}},
        {"another car's ad", 2, "Car2Status", {"Level 3", "Roadster"}},
        {"car 3 unlocked by its ad", 2, "Car3Status", {"Level 3"}},
        {"the last level's car has no ad", 3, "Car4Status", {"Muscle"}},
    };
    for (const UnlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh store keeps the wins and ad keys of one case out of the next, and it must be
        // provided before enter() starts the race.
        prefs_ = std::make_shared<MemoryPrefsStore>();
        engine_.services().provide<PrefsStore>(prefs_);
        prefs_->set_int(prefs_key::kMode, game_mode::kChampionship);
        prefs_->set_int(prefs_key::kLevel, c.level);
        if (c.stored_key)
            prefs_->set_int(c.stored_key, 1);
        enter("race");
        EXPECT_THAT(results_->unlocked(), ::testing::IsEmpty()) << "nothing before the win";
        // The race was entered with this level not yet complete, which is what makes this a first
        // win.
        prefs_->set_int(prefs_key::level_complete(c.level), 1);
        EXPECT_THAT(results_->unlocked(), ::testing::ElementsAreArray(c.lines));
    }
}

}  // namespace
}  // namespace lakerace
