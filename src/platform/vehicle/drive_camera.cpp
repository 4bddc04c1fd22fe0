#include "platform/vehicle/drive_camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/physics/rigid_body.h"

namespace lakerace {

namespace {

// Faster than any car drives: a car that moved this fast was put there (a rescue, the grid), and
// the view does not widen for it.
constexpr float kPlacedSpeed = 150.0f;  // m/s
// Slower than this over the ground the car counts as standing still.
constexpr float kRestSpeed = 0.5f;  // m/s
// The speed past `shakeFrom` at which the tremble is at its full height.
constexpr float kShakeRamp = 15.0f;  // m/s

// The car's heading about +Y; a car pointing straight up or down keeps `fallback`.
float heading_of(const SceneObject& car, float fallback) {
    glm::vec3 ahead = car.world_rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    if (ahead.x * ahead.x + ahead.z * ahead.z < 1e-6f)
        return fallback;
    return std::atan2(ahead.x, ahead.z);
}

// Only a car the race holds still (frozen at the finish) is circled: a car stopped against a wall
// keeps the view behind it, where its driver needs it.
bool held_still(const SceneObject& car) {
    const RigidBody* body = car.get_component<RigidBody>();
    return body && body->is_kinematic();
}

// The shortest turn from angle `from` to angle `to`, in (-pi, pi].
float turn_between(float from, float to) {
    float turn = std::remainder(to - from, glm::two_pi<float>());
    return turn <= -glm::pi<float>() ? turn + glm::two_pi<float>() : turn;
}

}  // namespace

// Switched on, it takes its place behind the car at once: the first frame after a cut shows the
// car.
void DriveCamera::on_activate() {
    if (SceneObject* car = target.get()) {
        heading_ = heading_of(*car, 0.0f);
        ride_ = car->world_position().y;
        last_car_ = car->world_position();
    }
    resting_ = 0.0f;
    circled_ = 0.0f;
    follow(1.0f);
}

void DriveCamera::on_update() {
    float dt = static_cast<float>(engine().time().game_delta());
    float share = 1.0f - std::exp(-std::max(smoothing, 0.0f) * dt);
    if (SceneObject* car = target.get(); car && dt > 0.0f) {
        glm::vec3 moved = car->world_position() - last_car_;
        last_car_ = car->world_position();
        float speed = glm::length(glm::vec2(moved.x, moved.z)) / dt;
        if (speed < kPlacedSpeed)
            speed_ += (speed - speed_) * share;
        resting_ = speed < kRestSpeed && held_still(*car) ? resting_ + dt : 0.0f;
        if (resting_ > restDelay && restSwing > 0.0f)
            circled_ =
                std::remainder(circled_ + glm::radians(restSwing) * dt, glm::two_pi<float>());
        else if (resting_ == 0.0f)
            circled_ *= 1.0f - share;
    }
    follow(share);
}

float DriveCamera::field_of_view() const {
    return fieldOfView + std::clamp(speed_ * speedWidening, 0.0f, std::max(maxWidening, 0.0f));
}

void DriveCamera::follow(float share) {
    SceneObject* car = target.get();
    if (!car)
        return;
    glm::vec3 car_position = car->world_position();
    float turn = turn_between(heading_, heading_of(*car, heading_) + circled_);
    float max_lag = glm::radians(std::max(maxSwingLag, 0.0f));
    float lag = std::clamp(turn * (1.0f - share), -max_lag, max_lag);
    heading_ += turn - lag;
    float max_rise = std::max(maxRideLag, 0.0f);
    ride_ =
        car_position.y - std::clamp((car_position.y - ride_) * (1.0f - share), -max_rise, max_rise);

    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    glm::vec3 ahead(std::sin(heading_), 0.0f, std::cos(heading_));
    glm::vec3 ground(car_position.x, ride_, car_position.z);
    glm::vec3 position = ground - ahead * distance + up * height;
    float rush = std::clamp((speed_ - shakeFrom) / kShakeRamp, 0.0f, 1.0f) * std::max(shake, 0.0f);
    if (rush > 0.0f) {
        // Uneven sines: a tremble that never settles into a rhythm.
        auto t = static_cast<float>(engine().time().game_time());
        glm::vec3 side(ahead.z, 0.0f, -ahead.x);
        position += (up * (std::sin(t * 31.0f) + 0.5f * std::sin(t * 47.0f + 1.3f)) / 1.5f +
                     side * std::sin(t * 23.0f + 0.7f)) *
                    (rush * 0.7071f);  // both at their height at once: `shake` away
    }
    object().set_world_position(position);

    // It aims at the car's own height, so a car dropping faster than the camera stays in view.
    glm::vec3 look = car_position + ahead * lookAhead + up * lookHeight - position;
    if (glm::length(look) > 1e-3f) {
        // quatLookAt turns -Z toward the direction given; this camera looks along its +Z.
        object().set_world_rotation(glm::quatLookAt(-glm::normalize(look), up));
    }
}

}  // namespace lakerace
