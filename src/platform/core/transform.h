// Position, rotation and scale of an object relative to its parent.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace lakerace {

enum class Axis { kX, kY, kZ };

struct Transform {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};

    glm::mat4 matrix() const;
};

// Rotation about `axis` by `degrees`, right-handed.
glm::quat axis_rotation(Axis axis, float degrees);

}  // namespace lakerace
