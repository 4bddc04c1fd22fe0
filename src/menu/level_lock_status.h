// Unlocks the championship's level buttons: when the menu starts it reads the level-complete
// flags once and, for each level won, enables the next level's button and hides its lock
// marker. It never locks anything; the locked look is how the panel is authored.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/config_check.h"
#include "platform/core/handle.h"
#include "platform/ui/ui_button.h"

namespace lakerace {

class LevelLockStatus : public Component {
  public:
    // The buttons of the levels after the first and their lock markers, in level order, one
    // each: the longer list says how many levels the panel has.
    std::vector<Handle<UiButton>> Levels;
    std::vector<Handle<SceneObject>> Locks;
    // "LevelComplete1" to "LevelComplete5" as read at start.
    int a1 = 0;
    int a2 = 0;
    int a3 = 0;
    int a4 = 0;
    int a5 = 0;

  protected:
    void on_start() override;

  private:
    // Entry `index` of `Levels`, or nullptr after reporting it missing.
    UiButton* level_button(size_t index);

    ConfigCheck config_check_{*this};
};

}  // namespace lakerace
