/*
 * Checks which of six circuit objects stay active once a gameControl component has come up in the
 * race scene. A case writes mode and level to the preferences first and then enters the scene,
 * whose builder creates the objects and lists them in circuits_ for the assertions.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "race/game_control.h"
#include "race/race_fixture.h"
#include "state/names.h"

namespace lakerace {
namespace {

class GameControlTest : public testing::RaceFixture {
  protected:
    GameControlTest() {
        add_scene("race_track_lake", [this](Scene& scene) {
            SceneObject& holder = scene.create_object("GameControl");
            auto& control = holder.add_component<gameControl>();
            // Each entry builds new objects, so pointers into the previous scene have to go first.
            circuits_.clear();
            for (int level = 1; level <= 6; ++level) {
                SceneObject& circuit = scene.create_object(fmt::format("Circuit{}", level));
                control.LapsCarPath.emplace_back(circuit);
                circuits_.push_back(&circuit);
            }
        });
    }

    std::vector<SceneObject*> circuits_;
};

TEST_F(GameControlTest, OnlyChampionshipLevel1KeepsItsFirstCircuit) {
    struct Case {
        int mode;
        int level;
        bool first_shown;
    };
    // Mode 1 with level 1 shows that the level alone does not keep the first circuit.
    const Case cases[] = {{2, 1, true}, {2, 2, false}, {1, 1, false}, {0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("mode {}, level {}", c.mode, c.level));
        prefs_->set_int(prefs_key::kMode, c.mode);
        prefs_->set_int(prefs_key::kLevel, c.level);
        enter("race_track_lake");
        EXPECT_EQ(circuits_[0]->active_self(), c.first_shown);
        for (size_t i = 1; i < circuits_.size(); ++i)
            EXPECT_FALSE(circuits_[i]->active_self()) << i;
    }
}

}  // namespace
}  // namespace lakerace
