// Keeps its object turned exactly as another object (a showcased car's tyre following its
// wheel): every frame it copies that object's world rotation.
#pragma once

#include "platform/core/component.h"
#include "platform/core/config_check.h"
#include "platform/core/handle.h"

namespace lakerace {

class CarParentTyre : public Component {
  public:
    // The object whose rotation is copied.
    Handle<SceneObject> cartyre;

  protected:
    void on_update() override;

  private:
    ConfigCheck config_check_{*this};
};

}  // namespace lakerace
