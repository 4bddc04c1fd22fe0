#include "race/wrong_way_sign.h"

#include <glm/geometric.hpp>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/physics/rigid_body.h"

namespace lakerace {

namespace {

// Metres either side of the last place looked at, so the car's own stretch is found where the
// loop passes close to itself.
constexpr float kSearchWindow = 60.0f;
// Cosines: going against the loop is within about 60 degrees of straight back; going along it,
// anywhere ahead of square.
constexpr float kAgainst = -0.5f;
constexpr float kAlong = 0.0f;

}  // namespace

void WrongWaySign::on_start() {
    if (WaypointCircuit* loop = config_.component(circuit))
        route_ = loop->route();
    config_.set_active(sign, false);
}

void WrongWaySign::on_update() {
    const double dt = engine().time().game_delta();
    SceneObject* body = config_.object(car);
    RigidBody* rigid = body ? config_.component_on<RigidBody>(*body, "car") : nullptr;
    SceneObject* shown = config_.object(sign);
    if (!rigid || !shown || !route_.valid() || dt <= 0.0)
        return;
    const glm::vec3 position = body->world_position();
    along_ = route_.nearest_distance(position, along_, kSearchWindow);
    const glm::vec3 ahead = route_.direction_at(along_);
    glm::vec3 velocity = rigid->velocity();
    velocity.y = 0.0f;
    const float speed = glm::length(velocity);
    const float moving = speed > kMovingSpeed ? glm::dot(velocity / speed, ahead) : 0.0f;
    const float facing = glm::dot(body->world_rotation() * glm::vec3(0.0f, 0.0f, 1.0f), ahead);
    if (speed > kMovingSpeed && moving < kAgainst)
        against_ += dt;
    else if (moving > kAlong || facing > kAlong)
        against_ = 0.0;
    shown->set_active(against_ >= seconds);
}

}  // namespace lakerace
