// Scene shortcuts for buttons: each action switches to one fixed scene.
#pragma once

#include "platform/core/component.h"

namespace lakerace {

class Sample : public Component {
  public:
    // To "Freemode".
    void restart();
    // To the race.
    void restarterrain();
    // To the menu.
    void ForestRoad();
    // To the race.
    void LakeScene();
};

}  // namespace lakerace
