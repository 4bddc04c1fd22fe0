// Where an object sits in the world, and where a collider's volume sits on it: the values the
// physics exchanges with scene objects.
#pragma once

#include <array>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace lakerace {

class SceneObject;

struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    friend bool operator==(const Pose&, const Pose&) = default;
};

// The object's world position and rotation (scale is left out).
Pose world_pose(const SceneObject& object);
// The product of the local scales from the object up to its root.
glm::vec3 lossy_scale(const SceneObject& object);
// The world pose of a volume centred at `center` (object units) on `object`.
Pose offset_pose(const SceneObject& object, const std::array<float, 3>& center);
// `pose` seen from `frame`: the pose relative to it.
Pose relative_pose(const Pose& frame, const Pose& pose);

}  // namespace lakerace
