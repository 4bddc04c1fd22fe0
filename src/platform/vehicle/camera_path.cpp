#include "platform/vehicle/camera_path.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace lakerace {

namespace {

glm::vec3 position_of(const std::array<float, 6>& point) {
    return {point[0], point[1], point[2]};
}

glm::vec3 target_of(const std::array<float, 6>& point) {
    return {point[3], point[4], point[5]};
}

// The Catmull-Rom curve through b and c (a before, d after) at `t` from 0 (b) to 1 (c).
glm::vec3 catmull_rom(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, float t) {
    return 0.5f * (2.0f * b + (c - a) * t + (2.0f * a - 5.0f * b + 4.0f * c - d) * t * t +
                   (3.0f * b - a - 3.0f * c + d) * t * t * t);
}

}  // namespace

std::optional<CameraPath::Pose> CameraPath::pose_at(double seconds) const {
    if (points.empty())
        return std::nullopt;
    float progress =
        duration > 0.0f ? std::clamp(static_cast<float>(seconds) / duration, 0.0f, 1.0f) : 1.0f;
    progress = progress * progress * (3.0f - 2.0f * progress);  // sets off and arrives gently
    const int last = static_cast<int>(points.size()) - 1;
    float along = progress * static_cast<float>(last);
    int segment = std::min(static_cast<int>(along), std::max(last - 1, 0));
    float t = along - static_cast<float>(segment);
    auto at = [&](int i) { return points[static_cast<size_t>(std::clamp(i, 0, last))]; };
    auto curve = [&](glm::vec3 (*part)(const std::array<float, 6>&)) {
        return catmull_rom(part(at(segment - 1)), part(at(segment)), part(at(segment + 1)),
                           part(at(segment + 2)), t);
    };
    return Pose{curve(position_of), curve(target_of)};
}

void CameraPath::on_activate() {
    elapsed_ = 0.0;
    frame_ = glm::mat4(1.0f);
    if (const SceneObject* origin = relativeTo.get()) {
        // Its heading only: a car settling on its springs does not tilt the whole flight.
        glm::vec3 ahead = origin->world_rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
        float heading = std::atan2(ahead.x, ahead.z);
        frame_ = glm::rotate(glm::translate(glm::mat4(1.0f), origin->world_position()), heading,
                             glm::vec3(0.0f, 1.0f, 0.0f));
    }
    place();
}

void CameraPath::on_update() {
    elapsed_ += engine().time().game_delta();
    place();
}

void CameraPath::place() {
    std::optional<Pose> pose = pose_at(elapsed_);
    if (!pose)
        return;
    glm::vec3 position(frame_ * glm::vec4(pose->position, 1.0f));
    glm::vec3 target(frame_ * glm::vec4(pose->target, 1.0f));
    object().set_world_position(position);
    glm::vec3 look = target - position;
    if (glm::length(look) < 1e-3f)
        return;
    look = glm::normalize(look);
    // Straight down the usual up is no use; the view's top then points along +Z.
    glm::vec3 up =
        std::abs(look.y) > 0.999f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    // quatLookAt turns -Z toward the direction given; this camera looks along its +Z.
    object().set_world_rotation(glm::quatLookAt(-look, up));
}

}  // namespace lakerace
