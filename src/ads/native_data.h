// One promoted game of the cross-promotion native panel: plain data on an object of its own,
// which the panel's `native` list points at.
#pragma once

#include <string>

#include "platform/core/asset_ref.h"
#include "platform/core/component.h"

namespace lakerace {

class NativeData : public Component {
  public:
    // The game's store identifier, appended to the store link as it is.
    std::string gamelink;
    SpriteRef ads_sprite;
};

}  // namespace lakerace
