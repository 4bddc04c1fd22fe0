// A marker a scene may place on a sharp turn's trigger volume; entering it changes nothing.
#pragma once

#include "platform/core/component.h"

namespace lakerace {

class SharpTurn : public Component {};

}  // namespace lakerace
