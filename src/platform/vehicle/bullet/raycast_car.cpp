#include "platform/vehicle/bullet/raycast_car.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/bullet/physics_entries.h"
#include "platform/physics/bullet/scene_world.h"
#include "platform/physics/collider.h"
#include "platform/vehicle/car_controller.h"

namespace lakerace {

namespace {

// Suspension damping as Bullet's vehicle examples tune it: firm on compression, softer back.
constexpr float kDampingCompression = 4.4f;
constexpr float kDampingRelaxation = 2.3f;
// How much cornering forces roll the body; low keeps an arcade car on its wheels.
constexpr float kRollInfluence = 0.1f;
constexpr int kWheels = 4;

// What the scenery a wheel ray hit is made of.
Surface surface_of(const btCollisionObject& object) {
    const auto* collider = static_cast<const PhysicsCollider*>(object.getUserPointer());
    return collider && collider->component ? collider->component->surface : Surface::kRoad;
}

}  // namespace

// Wheel rays against the ground only: other cars meet this one through their chassis, and
// Bullet's vehicle takes whatever its wheels stand on for fixed ground anyway. Bullet casts the
// wheels' rays in wheel order once a step, and the raycaster notes what each one hit.
class GroundRaycaster final : public btVehicleRaycaster {
  public:
    explicit GroundRaycaster(SceneWorld& world) : world_(world) {}

    // What the rays of the last step hit, in wheel order, and a fresh start for the next.
    std::array<std::optional<Surface>, kWheels> take_hits() {
        std::array<std::optional<Surface>, kWheels> hits = hits_;
        hits_ = {};
        next_ = 0;
        return hits;
    }

    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override {
        std::optional<GroundHit> hit = world_.cast_ground_ray(from, to);
        const size_t wheel = next_++;
        if (!hit)
            return nullptr;
        if (wheel < hits_.size())
            hits_[wheel] = surface_of(*hit->object);
        result.m_hitPointInWorld = hit->point;
        result.m_hitNormalInWorld = hit->normal;
        result.m_distFraction = hit->fraction;
        return const_cast<btCollisionObject*>(hit->object);
    }

  private:
    SceneWorld& world_;
    std::array<std::optional<Surface>, kWheels> hits_{};
    size_t next_ = 0;
};

RaycastCar::RaycastCar(CarController& car) : car_(car) {}

RaycastCar::~RaycastCar() {
    detach();
}

void RaycastCar::attach(SceneWorld& world, btRigidBody& body) {
    detach();
    world_ = &world;
    body_ = &body;
    raycaster_ = std::make_unique<GroundRaycaster>(world);

    constexpr float kFallbackMass = 1000.0f;  // a kinematic body has no mass of its own
    float kg = car_.mass > 0.0f ? car_.mass : kFallbackMass;
    if (car_.mass <= 0.0f && body.getInvMass() > 0)
        kg = static_cast<float>(1.0 / body.getInvMass());
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = car_.suspensionStiffness;
    tuning.m_suspensionCompression = kDampingCompression;
    tuning.m_suspensionDamping = kDampingRelaxation;
    tuning.m_frictionSlip = car_.grip;
    // Bullet caps each wheel's spring force in newtons; allow several times the car's weight.
    tuning.m_maxSuspensionForce = kg * static_cast<float>(SceneWorld::kGravity) * 4.0f;
    vehicle_ = std::make_unique<btRaycastVehicle>(tuning, &body, raycaster_.get());
    vehicle_->setCoordinateSystem(0, 1, 2);

    const btVector3 down(0, -1, 0);
    const btVector3 axle(-1, 0, 0);
    const float half_track = car_.trackWidth * 0.5f;
    const float half_base = car_.wheelBase * 0.5f;
    for (int i = 0; i < kWheels; ++i) {
        bool front = i < 2;
        float side = i % 2 == 0 ? half_track : -half_track;
        btVector3 mount(side, car_.wheelHeight, front ? half_base : -half_base);
        btWheelInfo& wheel = vehicle_->addWheel(mount, down, axle, car_.suspensionLength,
                                                car_.wheelRadius, tuning, front);
        wheel.m_rollInfluence = kRollInfluence;
    }
    set_acting(!body.isKinematicObject());
}

void RaycastCar::detach() {
    set_acting(false);
    vehicle_.reset();
    raycaster_.reset();
    world_ = nullptr;
    body_ = nullptr;
}

void RaycastCar::set_acting(bool acting) {
    if (acting == acting_ || !world_ || !vehicle_)
        return;
    acting_ = acting;
    if (acting)
        world_->dynamics().addAction(vehicle_.get());
    else
        world_->dynamics().removeAction(vehicle_.get());
}

void RaycastCar::before_step(double dt) {
    if (!vehicle_)
        return;
    // A kinematic body has no mass for the vehicle's impulses to act on: the car rests.
    set_acting(!body_->isKinematicObject());
    if (!acting_)
        return;
    feel_ground(dt);
    WheelCommand command = car_.step(dt);
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
        // Four-wheel drive: the push spreads over every tyre, so a strong car does not spin
        // its wheels away.
        vehicle_->applyEngineForce(command.engine_force / 4.0f, i);
        vehicle_->setBrake(command.engine_force == 0.0f ? command.brake_impulse : 0.0f, i);
        // Bullet turns the wheels about +Y, which steers a +Z-forward car to its left.
        vehicle_->setSteeringValue(
            vehicle_->getWheelInfo(i).m_bIsFrontWheel ? -command.steer_angle : 0.0f, i);
    }
}

void RaycastCar::feel_ground(double dt) {
    surfaces_ = raycaster_->take_hits();
    float drag = 0.0f;
    for (int i = 0; i < vehicle_->getNumWheels() && i < kWheels; ++i) {
        const std::optional<Surface>& ground = surfaces_[static_cast<size_t>(i)];
        const SurfaceFeel feel = surface_feel(ground.value_or(Surface::kRoad));
        vehicle_->getWheelInfo(i).m_frictionSlip = car_.grip * feel.grip;
        if (ground)
            drag += feel.rolling / kWheels;
    }
    // Soft ground drags in proportion to speed, so full throttle settles at a lower top speed;
    // never more than stops the car within the step.
    const btVector3 velocity = body_->getLinearVelocity();
    const btVector3 rolling(velocity.x(), 0, velocity.z());
    const float share = std::min(1.0f, drag * static_cast<float>(dt));
    if (share > 0.0f)
        body_->applyCentralImpulse(-rolling * share / body_->getInvMass());
}

int RaycastCar::wheels_on_ground() const {
    if (!vehicle_)
        return 0;
    int count = 0;
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
        if (vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact)
            ++count;
    }
    return count;
}

}  // namespace lakerace
