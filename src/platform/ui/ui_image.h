// A user-interface image: one sprite stretched over the object's rectangle, tinted by `color`;
// a plain rectangle of `color` when no sprite is set. `fillAmount` (0 to 1) shows only that
// share of it from the left, as a gauge fills.
#pragma once

#include "platform/core/asset_ref.h"
#include "platform/core/component.h"
#include "platform/ui/ui_color.h"

namespace lakerace {

class UiImage : public Component {
  public:
    SpriteRef sprite;
    UiColor color = kWhite;
    float fillAmount = 1.0f;
};

}  // namespace lakerace
