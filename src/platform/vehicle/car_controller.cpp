#include "platform/vehicle/car_controller.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/bullet/raycast_car.h"
#include "platform/vehicle/car_driver.h"

namespace lakerace {

namespace {

constexpr float kReverseShare = 1.0f / 3.0f;
// Below this speed a throttle against the motion drives; above it, it brakes first.
constexpr float kCreepSpeed = 0.5f;
// With no pedal pressed the car rolls out gently, and holds still once nearly stopped.
constexpr float kRollingDeceleration = 0.6f;
constexpr float kHoldDeceleration = 8.0f;
// At top speed the steering keeps this share of its lock, so fast cars do not spin.
constexpr float kSteerAtTopSpeed = 0.35f;
// The stability assist acts above this speed (m/s), lets the yaw rate run this far (rad/s, and
// a share of the rate asked) past what the steering asks, takes back this share of the rest
// each second, and eases the brakes to this share while it does.
constexpr float kAssistFromSpeed = 4.0f;
constexpr float kYawAllowance = 0.12f;
constexpr float kYawAllowanceShare = 0.2f;
constexpr float kYawCorrection = 20.0f;
constexpr float kBrakeWhileCorrecting = 0.6f;
constexpr float kGravity = 9.81f;

}  // namespace

CarController::CarController() = default;

CarController::~CarController() = default;

void CarController::move(float steer, float throttle, float brake) {
    // NaN would pass straight through std::clamp and on into the physics, so a value that is not
    // finite becomes 0, a released input.
    auto clamp = [](float value, float low, float high) {
        return std::isfinite(value) ? std::clamp(value, low, high) : 0.0f;
    };
    steer_ = clamp(steer, -1.0f, 1.0f);
    throttle_ = clamp(throttle, -1.0f, 1.0f);
    brake_ = clamp(brake, 0.0f, 1.0f);
}

void CarController::retune() {
    if (raycast_) {
        // The old raycast car must come off the body before on_activate replaces it.
        on_deactivate();
        on_activate();
    }
}

glm::vec3 CarController::forward() const {
    return object().world_rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
}

float CarController::speed() const {
    RigidBody* body = body_.get();
    return body ? glm::dot(body->velocity(), forward()) : 0.0f;
}

int CarController::wheels_on_ground() const {
    return raycast_ ? raycast_->wheels_on_ground() : 0;
}

bool CarController::wheel_on(Surface surface) const {
    if (!raycast_)
        return false;
    const auto& surfaces = raycast_->wheel_surfaces();
    return std::find(surfaces.begin(), surfaces.end(), surface) != surfaces.end();
}

VehicleLook CarController::look() const {
    VehicleLook look{.speed = speed(),
                     .wheel_radius = wheelRadius,
                     .steer_radians = steer_ * glm::radians(maxSteerAngle),
                     .brake = brake_,
                     .forward = forward(),
                     .velocity = std::nullopt,
                     .on_sand = wheel_on(Surface::kSand),
                     .on_grass = wheel_on(Surface::kGrass),
                     .in_water = wheel_on(Surface::kWater),
                     .scrape = std::nullopt};
    if (const RigidBody* body = body_.get()) {
        look.velocity = body->velocity();
        look.scrape = body->scrape();
    }
    return look;
}

WheelCommand CarController::step(double dt) {
    for (CarDriver* driver : object().get_components<CarDriver>()) {
        if (driver->is_running() && driver->started())
            driver->drive(*this, dt);
    }
    RigidBody& body = *body_;
    float kg = body.mass;
    float v = speed();
    float drive = throttle_;
    float brake = brake_;
    if ((drive > 0.0f && v < -kCreepSpeed) || (drive < 0.0f && v > kCreepSpeed)) {
        brake = std::max(brake, std::abs(drive));
        drive = 0.0f;
    }

    WheelCommand command;
    float limit = drive >= 0.0f ? topSpeed : topSpeed * kReverseShare;
    if (drive != 0.0f && std::abs(v) < limit)
        command.engine_force = kg * acceleration * drive;
    float deceleration = brake * braking;
    if (drive == 0.0f && brake == 0.0f)
        deceleration = std::abs(v) < kCreepSpeed ? kHoldDeceleration : kRollingDeceleration;
    command.brake_impulse = kg * deceleration * static_cast<float>(dt) / 4.0f;

    command.steer_angle = steer_ * glm::radians(maxSteerAngle) * steer_lock(v);
    if (stabilityAssist && stabilise(v, command.steer_angle, dt))
        command.brake_impulse *= kBrakeWhileCorrecting;
    return command;
}

bool CarController::stabilise(float speed, float steer_angle, double dt) {
    if (std::abs(speed) < kAssistFromSpeed || wheels_on_ground() == 0)
        return false;
    RigidBody& body = *body_;
    const glm::vec3 up = object().world_rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec3 spin = body.angular_velocity();
    const float yaw = glm::dot(spin, up);
    // Rolling along its wheels a car turns at v tan(steer) / wheelbase, toward its right for a
    // positive steer (a negative turn about +Y), and its tyres hold it to grip g / v at most.
    const float most = grip * kGravity / std::abs(speed);
    const float asked =
        std::clamp(-speed * std::tan(steer_angle) / std::max(wheelBase, 0.5f), -most, most);
    const float allowed = kYawAllowance + kYawAllowanceShare * std::abs(asked);
    const float excess = yaw - asked;
    if (std::abs(excess) <= allowed)
        return false;
    const float target = asked + std::copysign(allowed, excess);
    const float share = std::min(1.0f, kYawCorrection * static_cast<float>(dt));
    body.set_angular_velocity(spin + up * ((target - yaw) * share));
    return true;
}

float CarController::steer_lock(float speed) const {
    float pace = topSpeed > 0.0f ? std::clamp(std::abs(speed) / topSpeed, 0.0f, 1.0f) : 0.0f;
    // The lock falls in a straight line from 1 at a standstill to 0.35 at top speed, so half speed
    // leaves 0.675.
    return 1.0f - (1.0f - kSteerAtTopSpeed) * pace;
}

// The inverse of the steering angle worked out in step(), so both must use the same lock. With no
// lock at all it returns 0 instead of dividing by zero.
float CarController::steer_for(float radians) const {
    float full = glm::radians(maxSteerAngle) * steer_lock(speed());
    return full > 0.0f ? std::clamp(radians / full, -1.0f, 1.0f) : 0.0f;
}

void CarController::on_activate() {
    body_ = object().get_component<RigidBody>();
    if (!body_) {
        debug_log::error(
            fmt::format("CarController on \"{}\": no RigidBody on the object; the car cannot drive",
                        object().path()));
        return;
    }
    if (mass > 0.0f)
        body_->set_mass(mass);
    raycast_ = std::make_unique<RaycastCar>(*this);
    body_->add_attachment(*raycast_);
}

void CarController::on_deactivate() {
    // The body refers to the raycast car, so it is detached before being destroyed; the body
    // itself may already be gone.
    if (RigidBody* body = body_.get(); body && raycast_)
        body->remove_attachment(*raycast_);
    raycast_.reset();
    body_.reset();
}

}  // namespace lakerace
