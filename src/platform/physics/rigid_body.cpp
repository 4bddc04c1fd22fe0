/*
 * Connects the RigidBody component to the Bullet body the physics keeps for it. Activation and
 * deactivation report to the installed physics, if there is one. In between, state_ gives access
 * to the live body, and without it setters only store their value, velocities read as zero and
 * attachments wait in the list.
 */
#include "platform/physics/rigid_body.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/physics/bullet/body_attachment.h"
#include "platform/physics/bullet/bullet_math.h"
#include "platform/physics/bullet/physics_entries.h"
#include "platform/physics/bullet/scene_world.h"
#include "platform/physics/bullet_physics.h"

namespace lakerace {

void RigidBody::set_kinematic(bool kinematic) {
    if (isKinematic == kinematic)
        return;
    // Stored before the refresh, which is handed only the component and so has to find the new
    // value on it.
    isKinematic = kinematic;
    if (state_)
        BulletPhysics::of(engine())->refresh_body(*this);
}

void RigidBody::set_mass(float kilograms) {
    mass = kilograms;
    if (state_)
        BulletPhysics::of(engine())->refresh_body(*this);
}

bool RigidBody::simulated() const {
    return state_ && state_->in_world;
}

std::optional<BodyScrape> RigidBody::scrape() const {
    return simulated() ? state_->scrape : std::nullopt;
}

glm::vec3 RigidBody::velocity() const {
    return simulated() ? to_glm(state_->body->getLinearVelocity()) : glm::vec3(0.0f);
}

void RigidBody::set_velocity(glm::vec3 velocity) {
    // A velocity set while the body is kinematic or not simulated is dropped, not kept for later.
    if (simulated() && !isKinematic)
        state_->body->setLinearVelocity(to_bt(velocity));
}

glm::vec3 RigidBody::angular_velocity() const {
    return simulated() ? to_glm(state_->body->getAngularVelocity()) : glm::vec3(0.0f);
}

void RigidBody::set_angular_velocity(glm::vec3 velocity) {
    if (simulated() && !isKinematic)
        state_->body->setAngularVelocity(to_bt(velocity));
}

void RigidBody::add_attachment(BodyAttachment& attachment) {
    // Adding the same attachment twice is a no-op, so it is never attached twice to one body.
    if (std::find(attachments_.begin(), attachments_.end(), &attachment) != attachments_.end())
        return;
    attachments_.push_back(&attachment);
    // Attaches at once only when the body's attachments are already live; otherwise the attachment
    // just stays listed.
    if (state_ && state_->attached)
        attachment.attach(*state_->world, *state_->body);
}

void RigidBody::remove_attachment(BodyAttachment& attachment) {
    auto it = std::find(attachments_.begin(), attachments_.end(), &attachment);
    if (it == attachments_.end())
        return;
    attachments_.erase(it);
    if (state_ && state_->attached)
        attachment.detach();
}

void RigidBody::on_activate() {
    if (BulletPhysics* physics = BulletPhysics::of(engine()))
        physics->add_body(*this);
}

void RigidBody::on_deactivate() {
    if (BulletPhysics* physics = BulletPhysics::of(engine()))
        physics->remove_body(*this);
}

}  // namespace lakerace
