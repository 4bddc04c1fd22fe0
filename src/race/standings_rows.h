// Shows a standings row only for a car in the race: row i is on show while element i of `cars`
// is (an unset element, the player's row, always shows). The rows on show stack from the top
// of the standings panel, `rowGap` apart, and the panel's height fits them with `padding`
// above and below, so its backdrop never shows empty rows.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace lakerace {

class StandingsRows : public Component {
  public:
    std::vector<Handle<SceneObject>> rows;
    std::vector<Handle<SceneObject>> cars;
    // Reference pixels.
    float padding = 0.0f;
    float rowGap = 0.0f;

  protected:
    void on_update() override;
};

}  // namespace lakerace
