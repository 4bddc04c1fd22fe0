// A position checkpoint across the track: every entry of a racer's counted collider adds one to
// that racer's pass count, which the ranking compares.
#pragma once

#include "platform/core/component.h"

namespace lakerace {

class PositionCollide : public Component {
  protected:
    void on_trigger_enter(SceneObject& entering) override;
};

}  // namespace lakerace
