// The checkpoint set of one level: its checkpoints count in lap order within an arming, and on a
// re-arm request from the race controller it switches them all on again for the next lap.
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

    // Whether `checkpoint` may count: every checkpoint listed before it is switched off. One the
    // set does not list has none before it.
    bool is_next(const SceneObject& checkpoint) const;

  protected:
    void on_start() override;
    void on_update() override;

  private:
    ConfigCheck config_{*this};
};

}  // namespace lakerace
