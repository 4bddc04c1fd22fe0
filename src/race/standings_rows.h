// Shows a standings row only for a car in the race: row i is on show while element i of `cars`
// is (an unset element, the player's row, always shows).
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace lakerace {

class StandingsRows : public Component {
  public:
    std::vector<Handle<SceneObject>> rows;
    std::vector<Handle<SceneObject>> cars;

  protected:
    void on_update() override;
};

}  // namespace lakerace
