#include "platform/core/transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace lakerace {

glm::mat4 Transform::matrix() const {
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) *
           glm::scale(glm::mat4(1.0f), scale);
}

glm::quat axis_rotation(Axis axis, float degrees) {
    static constexpr glm::vec3 kAxes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    return glm::angleAxis(glm::radians(degrees), kAxes[static_cast<int>(axis)]);
}

glm::quat euler_rotation(glm::vec3 degrees) {
    return axis_rotation(Axis::kY, degrees.y) * axis_rotation(Axis::kX, degrees.x) *
           axis_rotation(Axis::kZ, degrees.z);
}

glm::dvec3 euler_degrees(glm::quat rotation) {
    // Columns first: m[column][row] of Ry * Rx * Rz.
    const glm::dmat3 m = glm::mat3_cast(glm::dquat(rotation));
    // atan2 rather than asin keeps x exact near straight up, where a float rotation's sine
    // is too coarse.
    const double cos_x = std::hypot(m[0][1], m[1][1]);
    glm::dvec3 radians(std::atan2(-m[2][1], cos_x), 0.0, 0.0);
    if (cos_x > 1e-4) {
        radians.y = std::atan2(m[2][0], m[2][2]);
        radians.z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Straight up or down, y and z turn about the same axis: all of it is put on y.
        radians.y = std::atan2(-m[0][2], m[0][0]);
    }
    return glm::degrees(radians);
}

double degrees_between(glm::quat a, glm::quat b) {
    const glm::dquat turn = glm::conjugate(glm::dquat(a)) * glm::dquat(b);
    const double half =
        std::atan2(glm::length(glm::dvec3(turn.x, turn.y, turn.z)), std::fabs(turn.w));
    return glm::degrees(2.0 * half);
}

}  // namespace lakerace
