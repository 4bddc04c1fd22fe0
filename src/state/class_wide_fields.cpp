/*
 * Finds the checkpoint counter for a championship level and resets the shared fields. Levels 1 to
 * 6 lead to named statics, later ones to elements of a vector that `count_levels` sizes, so that
 * call must come before a later level's counter can be found.
 */
#include "state/class_wide_fields.h"

#include <algorithm>
#include <cstddef>

namespace lakerace {

namespace {

constexpr int kNamedLevels = 6;

}  // namespace

// A pointer for a level above 6 points into the vector: do not keep it across `count_levels` or a
// reset.
int* GameManagerFields::level_count(int level) {
    static int* const kCounts[] = {&level1Count, &level2Count, &level3Count,
                                   &level4Count, &level5Count, &level6Count};
    if (level >= 1 && level <= kNamedLevels)
        return kCounts[level - 1];
    // Level 7 gives index 0. A level below 1 wraps to a huge index, which the `level >
    // kNamedLevels` test below rejects.
    const auto later = static_cast<size_t>(level - kNamedLevels - 1);
    return level > kNamedLevels && later < laterLevelCounts.size() ? &laterLevelCounts[later]
                                                                   : nullptr;
}

void GameManagerFields::count_levels(int levels) {
    // 8 levels give two counters, 4 give none. Counts that remain keep their values; new ones
    // start at 0.
    laterLevelCounts.resize(static_cast<size_t>(std::max(levels - kNamedLevels, 0)));
}

void reset_class_wide_fields() {
    GameManagerFields::level1Count = 0;
    GameManagerFields::level2Count = 0;
    GameManagerFields::level3Count = 0;
    GameManagerFields::level4Count = 0;
    GameManagerFields::level5Count = 0;
    GameManagerFields::level6Count = 0;
    // Later levels have no counter again until `count_levels` runs.
    GameManagerFields::laterLevelCounts.clear();
    GameManagerFields::gameOver = 0;
    ManagePositionCarFields::playerCount = 0;
    ManagePositionCarFields::Car1Count = 0;
    ManagePositionCarFields::Car2Count = 0;
    ManagePositionCarFields::Car3Count = 0;
    ManagePositionCarFields::posFlag = 0;
    PlayerCarPositionFields::playerPosition = 0;
    CarGarageButtonFields::count = 0;
    CarGarageButtonFields::car_number = 0;
    CarBuySystemFields::car1 = false;
    CarBuySystemFields::car2 = false;
    CarBuySystemFields::car3 = false;
    CarBuySystemFields::car4 = false;
    BackButtonsFields::garageCarSelect = 0;
    EffectOnFields::effectOnflag = 0;
    firstthreelevelSoundFields::frstthreelevelStatus = false;
    fourSixLevelSoundFields::fourSixlevelStatus = false;
    FreeModeSoundFields::FreeModeSoundStatus = false;
}

}  // namespace lakerace
