// The Bullet side of a CarController: a btRaycastVehicle on the car's rigid body, whose wheel
// rays see the ground (the scenery) only. Platform-internal.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "platform/physics/bullet/body_attachment.h"
#include "platform/physics/surface.h"

class btRaycastVehicle;

namespace lakerace {

class CarController;
class GroundRaycaster;
class SceneWorld;

class RaycastCar final : public BodyAttachment {
  public:
    explicit RaycastCar(CarController& car);
    ~RaycastCar() override;
    RaycastCar(const RaycastCar&) = delete;
    RaycastCar& operator=(const RaycastCar&) = delete;

    void attach(SceneWorld& world, btRigidBody& body) override;
    void detach() override;
    void before_step(double dt) override;
    int wheels_on_ground() const;
    // What each wheel stood on in the last step; empty for a wheel in the air.
    const std::array<std::optional<Surface>, 4>& wheel_surfaces() const { return surfaces_; }

  private:
    // The vehicle acts in the world only while its body is dynamic.
    void set_acting(bool acting);
    // Grip and rolling drag from what the wheels stood on in the last step.
    void feel_ground(double dt);

    CarController& car_;
    SceneWorld* world_ = nullptr;
    btRigidBody* body_ = nullptr;
    std::unique_ptr<GroundRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    bool acting_ = false;
    std::array<std::optional<Surface>, 4> surfaces_{};
};

}  // namespace lakerace
