// A position checkpoint across the track. A racer's counted collider entering it adds one to that
// racer's pass count, which the ranking compares, but only in its turn: the checkpoints are the
// children of one set in lap order, and checkpoint i is next for a racer whose count is i modulo
// the set's size (one outside a set is always next). So a car driven the wrong way, or backed
// over a checkpoint it has counted, counts nothing. A counted pass also tells the car's rescue
// to put it back at `rescuePoint`, which lies past this checkpoint and short of the next: a
// rescue then neither counts a checkpoint again nor skips one.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace lakerace {

class PositionCollide : public Component {
  public:
    Handle<SceneObject> rescuePoint;

  protected:
    void on_trigger_enter(SceneObject& entering) override;

  private:
    // Whether a racer with `count` passes counted is due to pass this checkpoint next.
    bool in_turn(int count) const;
};

}  // namespace lakerace
