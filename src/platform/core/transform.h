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

// The rotation content files write as [x, y, z] degrees: about z, then x, then y, each about
// the parent's axes.
glm::quat euler_rotation(glm::vec3 degrees);
// The [x, y, z] degrees of `rotation` in that order, x within -90..90, y and z within -180..180.
glm::dvec3 euler_degrees(glm::quat rotation);
// The angle in degrees of the smallest turn that takes `a` to `b`.
double degrees_between(glm::quat a, glm::quat b);

}  // namespace lakerace
