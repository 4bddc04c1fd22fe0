// A drivable car: a raycast vehicle with four sprung wheels on the RigidBody of its object,
// driven by steering, throttle and brake inputs within its tuning. The object's +Z is the car's
// forward, +Y its up; the wheels hang from mounts at `wheelHeight` above the object's origin,
// which is best put low (it is the centre of mass).
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/physics/surface.h"
#include "platform/render/vehicle_visual.h"

namespace lakerace {

class RaycastCar;
class RigidBody;

// What the wheels are told for one step.
struct WheelCommand {
    float engine_force = 0.0f;   // N, for the whole car
    float brake_impulse = 0.0f;  // N s per wheel for this step
    float steer_angle = 0.0f;    // radians of the front wheels, positive to the car's right
};

class CarController final : public VehicleVisual {
  public:
    float topSpeed = 30.0f;       // m/s ahead; reverse reaches a third of it
    float acceleration = 6.0f;    // m/s² at full throttle
    float braking = 12.0f;        // m/s² at full brake
    float grip = 2.5f;            // tyre friction: how hard the tyres may push, in g
    float mass = 1000.0f;         // kg, given to the RigidBody; 0 keeps the RigidBody's own
    float maxSteerAngle = 30.0f;  // degrees at low speed; less at speed
    float wheelRadius = 0.35f;
    float wheelBase = 2.6f;    // front to rear axle, m
    float trackWidth = 1.6f;   // left to right wheel, m
    float wheelHeight = 0.0f;  // height of the wheel mounts above the object's origin, m
    float suspensionLength = 0.35f;
    float suspensionStiffness = 30.0f;
    // Stability assist: above a walking pace the car turns no faster than its steering and
    // grip ask for, as a car's stability control brakes single wheels to stop a slide, and the
    // brakes ease while it catches one; so braking hard into a bend does not spin the car.
    // The player's control switches it as the player's settings say.
    bool stabilityAssist = false;

    CarController();
    ~CarController() override;

    // The inputs, kept until changed: steer -1 (full left) to 1 (full right), throttle -1 (full
    // reverse) to 1, brake 0 to 1. Values outside are clamped.
    void move(float steer, float throttle, float brake);
    float steer() const { return steer_; }
    float throttle() const { return throttle_; }
    float brake() const { return brake_; }

    // Puts changed tuning fields into effect on a car already on its body (grip and mass are
    // otherwise taken once, when the car is activated).
    void retune();

    // The steer input that turns the front wheels by `radians` at the car's speed now (the
    // lock narrows with speed), clamped to -1..1.
    float steer_for(float radians) const;

    // Forward speed in m/s, negative while going backwards.
    float speed() const;
    glm::vec3 forward() const;
    RigidBody* body() const { return body_.get(); }
    // Wheels touching the ground after the last step.
    int wheels_on_ground() const;
    // Whether any wheel stood on `surface` in the last step.
    bool wheel_on(Surface surface) const;

    // Run by the raycast car before each step of `dt` seconds: asks the drivers for their
    // inputs and turns them into wheel commands.
    WheelCommand step(double dt);

    VehicleLook look() const override;

  protected:
    void on_activate() override;
    void on_deactivate() override;

  private:
    // The share of the full steering lock left at forward speed `speed`.
    float steer_lock(float speed) const;
    // Holds the car's yaw near what `steer_angle` asks at forward speed `speed`; true when it
    // had to.
    bool stabilise(float speed, float steer_angle, double dt);

    float steer_ = 0.0f;
    float throttle_ = 0.0f;
    float brake_ = 0.0f;
    Handle<RigidBody> body_;
    std::unique_ptr<RaycastCar> raycast_;
};

}  // namespace lakerace
