// A marker a scene may place on a speed-up trigger volume; entering it changes nothing.
#pragma once

#include "platform/core/component.h"

namespace lakerace {

class SpeedUp : public Component {};

}  // namespace lakerace
