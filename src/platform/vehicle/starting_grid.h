// A race's starting grid. Shown (the race shows the grid of the level it sets up), it stands
// each car on its slot, front first, at rest, and gives each computer driver the race's laps
// and the skill its slot carries (a DriverSkill on the slot object), so one level's rivals can
// be quicker or steadier than another's; a driver with a skill races the grid's `player`. Each
// race draws a seed (the RaceSeed service; 0 without one) that varies every skilled driver's
// pace and cornering by up to its `paceSpread`, shifts its line across the road and picks its
// lapses, so one race of a level does not play like the last. The player's difficulty setting
// (the Settings service; Normal without one) scales every skilled driver's pace.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace lakerace {

class SceneObject;

// The factors on the rivals' pace on Easy and on Hard.
constexpr float kEasyPace = 0.93f;
constexpr float kHardPace = 1.04f;

class StartingGrid final : public Component {
  public:
    std::vector<Handle<SceneObject>> cars;   // front of the grid first
    std::vector<Handle<SceneObject>> slots;  // where each stands, facing the way to go
    int laps = 0;                            // the race's laps; 0: the drivers never finish
    Handle<SceneObject> player;              // the player's car, which the rivals race

  protected:
    void on_activate() override;
};

// How a computer driver put on a grid slot drives: its share of the car's pace, the share of
// grip it keeps in hand in bends, its chance of a lapse every 100 m, and how it paces itself
// against the player (CarAIControl's catchUp; 0 switches it off), and how
// far its pace and cornering vary from race to race (a share of each, either way).
class DriverSkill final : public Component {
  public:
    float paceFactor = 1.0f;
    float cornerCaution = 0.5f;
    float mistakeRate = 0.0f;
    float paceSpread = 0.0f;
    float catchUp = 0.0f;
};

}  // namespace lakerace
