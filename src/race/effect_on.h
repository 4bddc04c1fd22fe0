// The ring pickup effect: each pickup request shows the effect object, and a step 3 s of game
// time later hides it again.
#pragma once

#include "platform/core/component.h"
#include "platform/core/config_check.h"
#include "platform/core/handle.h"

namespace lakerace {

class EffectOn : public Component {
  public:
    static constexpr double kShowSeconds = 3.0;

    Handle<SceneObject> effectEternal;

    // Scheduled by each pickup: hides the effect.
    void effects();

  protected:
    void on_start() override;
    void on_update() override;

  private:
    ConfigCheck config_{*this};
};

}  // namespace lakerace
