// The Bullet side of a CarController: a btRaycastVehicle on the car's rigid body, whose wheel
// rays see the ground and other cars but not triggers or the car itself. Platform-internal.
#pragma once

#include <memory>

#include "platform/physics/bullet/body_attachment.h"

class btRaycastVehicle;
class btVehicleRaycaster;

namespace lakerace {

class CarController;

class RaycastCar final : public BodyAttachment {
  public:
    explicit RaycastCar(CarController& car);
    ~RaycastCar() override;
    RaycastCar(const RaycastCar&) = delete;
    RaycastCar& operator=(const RaycastCar&) = delete;

    void attach(btDiscreteDynamicsWorld& world, btRigidBody& body) override;
    void detach() override;
    void before_step(double dt) override;
    int wheels_on_ground() const;

  private:
    // The vehicle acts in the world only while its body is dynamic.
    void set_acting(bool acting);

    CarController& car_;
    btDiscreteDynamicsWorld* world_ = nullptr;
    btRigidBody* body_ = nullptr;
    std::unique_ptr<btVehicleRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    bool acting_ = false;
};

}  // namespace lakerace
