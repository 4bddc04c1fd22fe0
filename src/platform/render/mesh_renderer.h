// Draws a model on its object: a glTF binary named by its content path
// ("assets/models/model.glb") that follows the object's transform and visibility. `color`
// repaints the model's "body" material as the car's livery; `cast_shadows` lets the sun's shadow
// map see it; below 1, `opacity` draws the whole model see-through (a ghost car). Content only: the
// window's renderer reads these, headless runs never load a model.
#pragma once

#include <array>

#include "platform/core/asset_ref.h"
#include "platform/core/component.h"

namespace lakerace {

class MeshRenderer : public Component {
  public:
    ModelRef model;
    // RGBA 0..1; an alpha of 0 (the default) keeps the model's own body colour.
    std::array<float, 4> color{0.0f, 0.0f, 0.0f, 0.0f};
    bool cast_shadows = true;
    // 1 draws the model solid; less blends every part of it over what lies behind.
    float opacity = 1.0f;

    bool has_livery() const { return color[3] > 0.0f; }
    bool see_through() const { return opacity < 1.0f; }
};

}  // namespace lakerace
