/*
 * Lays a rectangle on the ground under each car from its position and heading, then looks for an
 * edge direction that separates the two; height plays no part, so a car directly above another
 * counts as touching.
 */
#include "platform/vehicle/car_contact.h"

#include <algorithm>
#include <array>

#include <glm/glm.hpp>

#include "platform/core/scene_object.h"

namespace lakerace {

namespace {

constexpr float kHalfWidth = 0.9f;
constexpr float kHalfLength = 2.1f;

// The corners run round the rectangle, so corner 0 is next to 1 and 3; cars_touch takes its edge
// directions from that order.
std::array<glm::vec2, 4> footprint(const SceneObject& car, float margin) {
    glm::vec3 ahead3 = car.world_rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    glm::vec2 ahead(ahead3.x, ahead3.z);
    // A car pointing straight up or down has no heading on the ground; +Z stands in, since
    // normalizing a zero vector gives NaN.
    ahead = glm::length(ahead) > 1e-6f ? glm::normalize(ahead) : glm::vec2(0.0f, 1.0f);
    glm::vec2 side(ahead.y, -ahead.x);
    glm::vec2 centre(car.world_position().x, car.world_position().z);
    glm::vec2 along = ahead * (kHalfLength + margin);
    glm::vec2 across = side * (kHalfWidth + margin);
    return {centre + along + across, centre + along - across, centre - along - across,
            centre - along + across};
}

}  // namespace

bool cars_touch(const SceneObject& a, const SceneObject& b, float margin) {
    std::array<glm::vec2, 4> first = footprint(a, margin);
    std::array<glm::vec2, 4> second = footprint(b, margin);
    // Two rectangles overlap unless one of their four edge directions separates them.
    std::array<glm::vec2, 4> axes = {first[1] - first[0], first[3] - first[0],
                                     second[1] - second[0], second[3] - second[0]};
    for (glm::vec2 axis : axes) {
        auto spread = [&](const std::array<glm::vec2, 4>& corners) {
            return std::minmax({glm::dot(corners[0], axis), glm::dot(corners[1], axis),
                                glm::dot(corners[2], axis), glm::dot(corners[3], axis)});
        };
        auto [a_low, a_high] = spread(first);
        auto [b_low, b_high] = spread(second);
        // The axes are not unit length, but both spreads are scaled alike. Edges that just meet
        // count as touching.
        if (a_high < b_low || b_high < a_low)
            return false;
    }
    return true;
}

}  // namespace lakerace
