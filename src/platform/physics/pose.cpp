/*
 * Works out world poses for objects and for volumes placed off their centre.
 */
#include "platform/physics/pose.h"

#include "platform/core/scene_object.h"

namespace lakerace {

Pose world_pose(const SceneObject& object) {
    return {object.world_position(), object.world_rotation()};
}

glm::vec3 lossy_scale(const SceneObject& object) {
    glm::vec3 scale(1.0f);
    for (const SceneObject* o = &object; o; o = o->parent())
        scale *= o->local().scale;
    return scale;
}

Pose offset_pose(const SceneObject& object, const std::array<float, 3>& center) {
    Pose pose = world_pose(object);
    // Scale comes before rotation: centre (0, 1, 0) at scale 2, turned 90 degrees about Z, lands
    // at (-2, 0, 0) from the object.
    glm::vec3 offset = glm::vec3(center[0], center[1], center[2]) * lossy_scale(object);
    pose.position += pose.rotation * offset;
    return pose;
}

Pose relative_pose(const Pose& frame, const Pose& pose) {
    glm::quat inverse = glm::inverse(frame.rotation);
    // Normalizing keeps rounding errors from building up in the rotation.
    return {inverse * (pose.position - frame.position), glm::normalize(inverse * pose.rotation)};
}

}  // namespace lakerace
