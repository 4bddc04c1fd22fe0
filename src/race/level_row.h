// One championship level as content gives it, on the level's object: its laps, the computer
// cars that race it, the lap stage thresholds, its music and the grid. The race controller and
// the position ranking read the rows instead of keeping their own copies.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace lakerace {

class ConfigCheck;

class LevelRow final : public Component {
  public:
    static constexpr int kEarlyMusic = 1;  // the levels 1 to 3 music
    static constexpr int kLateMusic = 2;   // the levels 4 to 6 music

    int laps = 1;
    // The computer cars racing (1 to 3), in the order their finishes count: the first sets
    // `chkCar1`, the second `chkCar2`, the third `chkCar3`.
    std::vector<int> rivals;
    // Seconds of game time after each rival's finish until it is frozen, one per rival.
    std::vector<float> freezeDelays;
    // The checkpoint counts past which the lap stages switch, in order; all but the last re-arm
    // the level's checkpoint set, and the last shows the finish.
    std::vector<int> lapThresholds;
    int musicGroup = kEarlyMusic;
    // The racers in grid place order, first place first: 0 for the player, 1 to 3 for car N.
    std::vector<int> gridOrder;

    // What is wrong with the row, or empty when it can be raced.
    std::string problem() const;
};

// Level `level`'s row in `rows` (element level - 1 for level 1 up), the `field` of the
// component `config` reports for; nullptr, reported once, when it is missing or cannot be raced.
const LevelRow* find_level_row(ConfigCheck& config, const std::vector<Handle<SceneObject>>& rows,
                               std::string_view field, int level);

}  // namespace lakerace
