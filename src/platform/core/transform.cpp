#include "platform/core/transform.h"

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

}  // namespace lakerace
