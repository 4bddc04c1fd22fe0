// The checkpoint set of one level: on a re-arm request from the race controller it switches all
// its checkpoints on again for the next lap.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/config_check.h"
#include "platform/core/handle.h"

namespace lakerace {

class LapColliderEnable : public Component {
  public:
    std::vector<Handle<SceneObject>> AllColliders;
    // 1: re-arm request; 0: none.
    int flags = 0;

  protected:
    void on_start() override;
    void on_update() override;

  private:
    ConfigCheck config_{*this};
};

}  // namespace lakerace
