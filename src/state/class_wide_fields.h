// The class-wide fields the game's components share, alive for the whole run and zero at
// program start. Each owning component derives from its struct here, so the fields read as
// `GameManager::level1Count` or `BackButtons::garageCarSelect`, and a component of one domain
// can reach another's without depending on its code.
#pragma once

#include <vector>

namespace lakerace {

struct GameManagerFields {
    // Checkpoint entries of the player in this race, per championship level: levels 1 to 6
    // by their own names, any later level of the table in `laterLevelCounts`.
    static inline int level1Count = 0;
    static inline int level2Count = 0;
    static inline int level3Count = 0;
    static inline int level4Count = 0;
    static inline int level5Count = 0;
    static inline int level6Count = 0;
    static inline std::vector<int> laterLevelCounts;
    // 1: the player crossed the finish and the win has not been processed yet.
    static inline int gameOver = 0;

    // The checkpoint counter of championship level `level`; nullptr for a level without one.
    static int* level_count(int level);
    // Gives the levels from 1 to `levels` a counter and no later level one (levels 1 to 6
    // always have one).
    static void count_levels(int levels);
};

struct ManagePositionCarFields {
    // Position checkpoints passed in this race by the player and computer cars 1 to 3.
    static inline int playerCount = 0;
    static inline int Car1Count = 0;
    static inline int Car2Count = 0;
    static inline int Car3Count = 0;
    // 1 once any pass of this race has been counted.
    static inline int posFlag = 0;
};

struct PlayerCarPositionFields {
    static inline int playerPosition = 0;
};

struct CarGarageButtonFields {
    // Index of the car on show in the garage, 0 to 3.
    static inline int count = 0;
    // The car the player races with: 1 to 3 pick that player car, anything else the first.
    static inline int car_number = 0;
};

struct CarBuySystemFields {
    // One-shot requests to refresh the garage's lock display for each car.
    static inline bool car1 = false;
    static inline bool car2 = false;
    static inline bool car3 = false;
    static inline bool car4 = false;
};

struct BackButtonsFields {
    // Nonzero: the menu opens on mode selection.
    static inline int garageCarSelect = 0;
};

struct EffectOnFields {
    // One-shot request to show the ring pickup effect.
    static inline int effectOnflag = 0;
};

struct firstthreelevelSoundFields {
    static inline bool frstthreelevelStatus = false;
};

struct fourSixLevelSoundFields {
    static inline bool fourSixlevelStatus = false;
};

struct FreeModeSoundFields {
    static inline bool FreeModeSoundStatus = false;
};

// Puts every class-wide field back to its program-start value (tests and scenario scripts
// start from a fresh program).
void reset_class_wide_fields();

}  // namespace lakerace
