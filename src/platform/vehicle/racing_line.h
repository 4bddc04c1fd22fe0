// The line a computer driver takes round a circuit and the speed it plans along it. The line
// keeps within the road (its half width either side of the centre line) and is pulled as
// straight as the road allows, so it cuts to the inside of bends; the speed plan is the speed
// each point of it can be taken at within the car's cornering grip, lowered ahead of every bend
// by the car's braking, so a driver following it brakes in time and carries speed out again.
// Points are looked up by distance along the centre line.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/vehicle/circuit_route.h"

namespace lakerace {

// What the car may do: its top speed (m/s), sideways grip and braking (m/s²).
struct DrivingLimits {
    float top_speed = 30.0f;
    float cornering = 10.0f;
    float braking = 8.0f;
};

class RacingLine {
  public:
    RacingLine() = default;
    // A road of `half_width` m each side of `centre`; 0 keeps the line on the centre.
    RacingLine(const CircuitRoute& centre, float half_width, const DrivingLimits& limits);

    bool valid() const { return !offsets_.empty(); }
    const CircuitRoute& centre() const { return centre_; }
    float half_width() const { return half_width_; }

    // Metres of the line to the right of the centre line at centre distance `distance`.
    float offset_at(float distance) const;
    // The ground direction to the right of travel there.
    glm::vec3 right_at(float distance) const;
    // The point `offset` m right of the centre line at `distance`.
    glm::vec3 point_at(float distance, float offset) const;
    // The planned speed at `distance`, m/s.
    float speed_at(float distance) const;
    // Where `position` is across the road at centre distance `distance`, m right of centre.
    float offset_of(glm::vec3 position, float distance) const;

  private:
    float sample(const std::vector<float>& values, float distance) const;

    CircuitRoute centre_;
    float half_width_ = 0.0f;
    float spacing_ = 1.0f;  // centre-line metres between samples
    std::vector<float> offsets_;
    std::vector<float> speeds_;
};

}  // namespace lakerace
