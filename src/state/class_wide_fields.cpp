#include "state/class_wide_fields.h"

namespace lakerace {

int* GameManagerFields::level_count(int level) {
    static int* const kCounts[] = {&level1Count, &level2Count, &level3Count,
                                   &level4Count, &level5Count, &level6Count};
    return level >= 1 && level <= 6 ? kCounts[level - 1] : nullptr;
}

void reset_class_wide_fields() {
    GameManagerFields::level1Count = 0;
    GameManagerFields::level2Count = 0;
    GameManagerFields::level3Count = 0;
    GameManagerFields::level4Count = 0;
    GameManagerFields::level5Count = 0;
    GameManagerFields::level6Count = 0;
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
