// The race's result as the finish panels show it: each racer's finish time on the HUD's race
// clock, taken in the frame its last lap ends, and the finishing order: the racers that have
// finished by their times, then the others by how far round the lap they are.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/config_check.h"
#include "platform/core/handle.h"
#include "platform/ui/ui_color.h"
#include "race/race_hud.h"

namespace lakerace {

class LevelRow;

class RaceResults : public Component {
  public:
    // Element 0 for the player, element N for car N, in each of the lists below.
    static constexpr size_t kRacers = 4;

    Handle<RaceHud> hud;
    // The championship's levels, element L-1 for level L.
    std::vector<Handle<SceneObject>> levelRows;
    std::vector<Handle<SceneObject>> cars;
    std::vector<std::string> names;
    std::vector<UiColor> colors;
    // Element L-1 for level L: the garage car a first win of the level unlocks, or "", and the
    // saved key that reads 1 when the car's ad or purchase unlocked it already, or "".
    std::vector<std::string> carUnlocks;
    std::vector<std::string> carUnlockKeys;

    struct Racer {
        int car = 0;  // 0 the player, 1 to 3 car N
        std::string name;
        UiColor color = kWhite;
        // Seconds of race clock from the start; nothing while still racing.
        std::optional<double> finish;
    };
    // The level's racers in finishing order; empty outside a championship race.
    std::vector<Racer> order() const;
    // The player's race clock and laps, or nullptr.
    const LapTimes* times() const;
    int level() const { return level_; }
    // What this race's win unlocked that was locked before it ("Level 2", "Coupe"); empty
    // before the win, for a level won before, and for the last level.
    std::vector<std::string> unlocked() const;

  protected:
    void on_start() override;
    void on_update() override;

  private:
    Racer racer(int car) const;

    int level_ = 0;
    // The level had been won before this race, and the car its win unlocks was available.
    bool won_before_ = false;
    bool car_before_ = false;
    // Seconds of race clock, on after the player's finish.
    double clock_ = 0.0;
    const LevelRow* row_ = nullptr;
    std::vector<std::optional<double>> finish_ = std::vector<std::optional<double>>(kRacers);
    ConfigCheck config_{*this};
};

}  // namespace lakerace
