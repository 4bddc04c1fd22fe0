#include "platform/vehicle/car_ai_control.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/vehicle/car_controller.h"

namespace lakerace {

namespace {

constexpr float kGravity = 9.81f;
// The look-ahead point moves further out with speed: this many metres per m/s.
constexpr float kLookAheadPerSpeed = 0.4f;
// Bends are judged over this many metres either side, sampled this far apart.
constexpr float kBendSpan = 8.0f;
constexpr float kBendSample = 4.0f;
// It plans to brake at this share of the car's braking, so it is never late.
constexpr float kBrakingShare = 0.6f;
// Stuck: pressing on below this speed for this long; then it backs off for a while.
constexpr float kStuckSpeed = 0.5f;
constexpr double kStuckTime = 2.0;
constexpr double kReverseTime = 1.5;

}  // namespace

void CarAIControl::on_start() {
    WaypointCircuit* found = nullptr;
    object().scene().for_each_object([&](SceneObject& candidate) {
        for (WaypointCircuit* circuit : candidate.get_components<WaypointCircuit>()) {
            if (!found && circuit->is_running())
                found = circuit;
        }
    });
    if (!found) {
        debug_log::info(
            fmt::format("CarAIControl on \"{}\": no active WaypointCircuit in the scene; the car "
                        "stays still",
                        object().path()));
        return;
    }
    CircuitRoute route = found->route();
    if (!route.valid()) {
        debug_log::info(fmt::format(
            "CarAIControl on \"{}\": WaypointCircuit \"{}\" has fewer than two waypoints; the "
            "car stays still",
            object().path(), found->object().path()));
        return;
    }
    circuit_ = found;
    route_ = std::move(route);
    progress_.begin(route_, object().world_position());
}

void CarAIControl::drive(CarController& car, double dt) {
    if (!route_.valid()) {
        car.move(0.0f, 0.0f, 1.0f);
        return;
    }
    lap_count_ += progress_.update(route_, object().world_position());
    float speed = car.speed();
    float ahead = lookAhead + kLookAheadPerSpeed * std::max(speed, 0.0f);
    float steer = steer_toward(car, route_.point_at(progress_.distance() + ahead));

    if (reversing_for_ > 0.0) {
        reversing_for_ -= dt;
        car.move(-steer, -1.0f, 0.0f);
        return;
    }
    float target = safe_speed(car, speed);
    float throttle = std::clamp((target - speed) * 0.5f, 0.0f, 1.0f);
    float brake = std::clamp((speed - target) * 0.25f, 0.0f, 1.0f);
    stuck_for_ = throttle > 0.0f && std::abs(speed) < kStuckSpeed ? stuck_for_ + dt : 0.0;
    if (stuck_for_ > kStuckTime) {
        stuck_for_ = 0.0;
        reversing_for_ = kReverseTime;
    }
    car.move(steer, throttle, brake);
}

float CarAIControl::steer_toward(const CarController& car, glm::vec3 target) const {
    glm::vec3 local =
        glm::inverse(object().world_rotation()) * (target - object().world_position());
    // The car's right is -X when +Z is ahead and +Y up.
    float angle = glm::degrees(std::atan2(-local.x, local.z));
    return car.maxSteerAngle > 0.0f ? std::clamp(angle / car.maxSteerAngle, -1.0f, 1.0f) : 0.0f;
}

float CarAIControl::safe_speed(const CarController& car, float speed) const {
    float pace = std::max(paceFactor, 0.0f);
    float cornering = car.grip * kGravity * (1.0f - std::clamp(cornerCaution, 0.0f, 0.95f)) * pace;
    float braking = car.braking * kBrakingShare;
    float target = car.topSpeed * pace;
    // Far enough ahead to stop from this speed, with some margin.
    float horizon = speed * speed / (2.0f * std::max(braking, 0.1f)) + 2.0f * kBendSpan;
    for (float d = 0.0f; d <= horizon; d += kBendSample) {
        float bend = route_.curvature_at(progress_.distance() + d, kBendSpan);
        if (bend <= 0.0f)
            continue;
        float in_bend = std::sqrt(cornering / bend);
        target = std::min(target, std::sqrt(in_bend * in_bend + 2.0f * braking * d));
    }
    return target;
}

}  // namespace lakerace
