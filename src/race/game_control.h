// The game-control object's circuit list: when it starts it hides every circuit it holds and,
// in championship level 1 only, shows the first one again.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/config_check.h"
#include "platform/core/handle.h"

namespace lakerace {

class gameControl : public Component {
  public:
    std::vector<Handle<SceneObject>> LapsCarPath;
    int checkMode = 0;
    int levelselect = 0;

  protected:
    void on_start() override;

  private:
    ConfigCheck config_{*this};
};

}  // namespace lakerace
