// A checkpoint of the player's lap: an entry of the player's car counts once for the stored
// championship level when it is the next of its set (the LapColliderEnable on its parent), and
// the checkpoint then switches itself off until its set is re-armed. An entry out of turn counts
// nothing and leaves it armed, so a lap is counted only when driven forwards.
#pragma once

#include "platform/core/component.h"

namespace lakerace {

class LapCheckCounter : public Component {
  public:
    // The stored level, read again on every entry.
    int levelselect = 0;

  protected:
    void on_start() override;
    void on_trigger_enter(SceneObject& entering) override;

  private:
    // Whether this is the next checkpoint of its set; one outside a set always is.
    bool in_turn() const;
};

}  // namespace lakerace
