/*
 * Adds up game time and derives the pose from the total, so on_start and on_update both go through
 * place() and no position error builds up between frames.
 */
#include "platform/render/orbit_camera.h"

#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace lakerace {

void OrbitCamera::place(double seconds) {
    float angle = glm::radians(startAngle + speed * static_cast<float>(seconds));
    glm::vec3 middle(center[0], center[1], center[2]);
    // With the defaults, 0 s gives the centre plus (0, 25, -60), and 22.5 s turns 90 degrees to
    // (60, 25, 0).
    glm::vec3 position =
        middle + glm::vec3(std::sin(angle) * radius, height, -std::cos(angle) * radius);
    object().set_world_position(position);
    glm::vec3 look = middle + glm::vec3(0.0f, lookHeight, 0.0f) - position;
    // A near-zero look has no direction to normalize, so the old rotation stays.
    if (glm::length(look) > 1e-3f) {
        // quatLookAt turns -Z toward the direction given; cameras look along their +Z.
        object().set_world_rotation(glm::quatLookAt(-glm::normalize(look), glm::vec3(0, 1, 0)));
    }
}

void OrbitCamera::on_start() {
    place(elapsed_);
}

void OrbitCamera::on_update() {
    elapsed_ += engine().time().game_delta();
    place(elapsed_);
}

}  // namespace lakerace
