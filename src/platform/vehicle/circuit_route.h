// The geometry of a closed loop through waypoints: points, directions and curvature by distance
// along the loop (0 at the first waypoint), and the loop point nearest to a position.
#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace lakerace {

class CircuitRoute {
  public:
    CircuitRoute() = default;
    // Waypoints closer than a centimetre to the one before are dropped.
    explicit CircuitRoute(const std::vector<glm::vec3>& waypoints);

    // At least two distinct waypoints: something to drive round.
    bool valid() const { return length_ > 0.0f; }
    size_t waypoint_count() const { return points_.size(); }
    float length() const { return length_; }

    // `distance` taken round the loop into [0, length).
    float wrap(float distance) const;
    // The shortest signed way from distance `from` to `to` along the loop.
    float difference(float from, float to) const;
    glm::vec3 point_at(float distance) const;
    // The unit direction of travel at `distance`.
    glm::vec3 direction_at(float distance) const;
    // How sharply the loop bends around `distance` (1 / radius, in 1/m), judged over `span`
    // metres either side.
    float curvature_at(float distance, float span) const;

    // The distance along the loop of its nearest point to `position`.
    float nearest_distance(glm::vec3 position) const;
    // The same, but only points within `window` of distance `near` count, so a car follows its
    // own stretch where the loop passes close to itself; anywhere when none is that close.
    float nearest_distance(glm::vec3 position, float near, float window) const;

  private:
    size_t segment_at(float wrapped) const;

    std::vector<glm::vec3> points_;
    std::vector<float> starts_;  // distance at each waypoint
    // Each segment's length and middle: the segment from waypoint i to the next.
    std::vector<float> spans_;
    std::vector<glm::vec3> middles_;
    float length_ = 0.0f;
};

}  // namespace lakerace
