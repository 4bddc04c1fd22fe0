// A camera's lens, for the renderer: the component that moves a camera (a chase camera, a camera
// path) derives from this to give the field of view it films with. A running lens that leads
// the view is drawn from before any other camera (camera_view.h).
#pragma once

#include "platform/core/component.h"

namespace lakerace {

class CameraLens : public Component {
  public:
    // Degrees, vertical.
    virtual float field_of_view() const = 0;
    // Whether, while it runs, the world is drawn from its object whatever other camera is on.
    virtual bool leads_view() const { return false; }
};

}  // namespace lakerace
