// Scene shortcuts for buttons: each action switches to one fixed scene. The same action names
// as `Sample` lead elsewhere here (`ForestRoad` goes to "Freemode", not to the menu).
#pragma once

#include "platform/core/component.h"

// In a namespace of its own because the runtime's loaded scene already holds the name
// lakerace::Scene; content knows this component as "Scene".
namespace lakerace::menu {

class Scene : public Component {
  public:
    // To "Freemode".
    void ForestRoad();
    // To the race.
    void LakeScene();
    // To "SampleScene".
    void MainScene();
};

}  // namespace lakerace::menu
