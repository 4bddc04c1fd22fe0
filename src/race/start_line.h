// Where a car crosses a circuit's start line (distance 0 of its loop) going forwards, for
// timing laps where no lap trigger counts them (free mode): a crossing ends a lap only when the
// car drove most of the loop forwards since the last one, so a run-up from the grid, a car
// rocking over the line or one that turned back and came round again starts a lap without
// ending one.
#pragma once

#include <glm/glm.hpp>

#include "platform/vehicle/circuit_route.h"

namespace lakerace {

class StartLine {
  public:
    enum class Crossing { kNone, kLapStarted, kLapEnded };

    // Share of the loop a lap must have covered forwards.
    static constexpr float kLapShare = 0.9f;

    explicit StartLine(CircuitRoute route) : route_(std::move(route)) {}

    // The car is at `position` now.
    Crossing advance(glm::vec3 position);

  private:
    CircuitRoute route_;
    bool placed_ = false;
    float along_ = 0.0f;
    // Metres driven forwards (less backwards) since the last crossing, or since the start.
    float driven_ = 0.0f;
    bool crossed_ = false;
};

}  // namespace lakerace
