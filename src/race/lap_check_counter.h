// A checkpoint of the player's lap: an entry of the player's car counts once for the stored
// championship level, and the checkpoint then switches itself off until its set is re-armed.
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
};

}  // namespace lakerace
