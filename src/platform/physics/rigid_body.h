// Puts its object under physics: the colliders on the object and below it (down to another
// RigidBody) move together as one body. Made kinematic, physics no longer moves it: it stays
// where it is, or goes where code puts its object, and still enters triggers.
#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace lakerace {

struct PhysicsBody;
class BodyAttachment;

// Where a body rubs along something from the side, as a wall or a car alongside touches it.
struct BodyScrape {
    glm::vec3 point{0.0f};   // world position of the touch
    glm::vec3 normal{0.0f};  // pointing away from what it rubs
    float sliding = 0.0f;    // m/s the two surfaces slide past each other
};

class RigidBody final : public Component {
  public:
    float mass = 1.0f;          // kg
    float drag = 0.0f;          // share of linear velocity lost per second, 0 to 1
    float angularDrag = 0.05f;  // share of angular velocity lost per second, 0 to 1
    bool isKinematic = false;
    bool useGravity = true;

    // The kinematic switch: on, the body stops at once and physics leaves it where it is; off,
    // it is simulated again from rest.
    void set_kinematic(bool kinematic);
    bool is_kinematic() const { return isKinematic; }
    void set_mass(float kilograms);

    // World velocity in m/s; zero while the body is not simulated.
    glm::vec3 velocity() const;
    void set_velocity(glm::vec3 velocity);
    // World angular velocity in rad/s.
    glm::vec3 angular_velocity() const;
    void set_angular_velocity(glm::vec3 velocity);
    // In a physics world now: running, with a physics installed and at least one solid collider.
    bool simulated() const;
    // The touch the body slid along fastest in the last physics step against scenery or another
    // body, from the side: ground under it (a touch facing within about 50 degrees of straight
    // up or down) is no scrape. None when nothing touched it so.
    std::optional<BodyScrape> scrape() const;

    // For platform parts that ride on the body (the vehicle package's raycast car). The
    // attachment must be removed before it goes.
    void add_attachment(BodyAttachment& attachment);
    void remove_attachment(BodyAttachment& attachment);
    const std::vector<BodyAttachment*>& attachments() const { return attachments_; }

  protected:
    void on_activate() override;
    void on_deactivate() override;

  private:
    friend class PhysicsRegistry;
    PhysicsBody* state_ = nullptr;  // owned by the physics while registered
    std::vector<BodyAttachment*> attachments_;
};

}  // namespace lakerace
