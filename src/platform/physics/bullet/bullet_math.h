// Conversions between the engine's glm values and Bullet's. Platform-internal: includes Bullet.
#pragma once

#include <LinearMath/btTransform.h>

#include "platform/physics/pose.h"

namespace lakerace {

inline btVector3 to_bt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}

// The casts let the braces compile when Bullet is built with double scalars, where a plain value
// would narrow.
inline glm::vec3 to_glm(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}

inline btQuaternion to_bt(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}

// The constructor used here takes w first, while Bullet's takes it last.
inline glm::quat to_glm(const btQuaternion& q) {
    return {static_cast<float>(q.w()), static_cast<float>(q.x()), static_cast<float>(q.y()),
            static_cast<float>(q.z())};
}

inline btTransform to_bt(const Pose& pose) {
    return btTransform(to_bt(pose.rotation), to_bt(pose.position));
}

// The rotation is worked out from the transform's matrix, so normalising removes rounding error.
inline Pose to_pose(const btTransform& transform) {
    return {to_glm(transform.getOrigin()), glm::normalize(to_glm(transform.getRotation()))};
}

}  // namespace lakerace
