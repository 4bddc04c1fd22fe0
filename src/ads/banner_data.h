// One promoted game of the cross-promotion banner panel: plain data on an object of its own,
// which the panel's `banner` list points at.
#pragma once

#include <string>

#include "platform/core/asset_ref.h"
#include "platform/core/component.h"

namespace lakerace {

class BannerData : public Component {
  public:
    // The game's store identifier, appended to the store link as it is.
    std::string gamelink;
    SpriteRef gamebg;  // shown in the panel's title image
    SpriteRef Image1;
    SpriteRef Image2;
    SpriteRef Image3;
};

}  // namespace lakerace
