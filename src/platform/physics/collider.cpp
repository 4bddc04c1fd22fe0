/*
 * Enters the collider in the installed physics when it is activated and takes it out when
 * deactivated; without a physics, both do nothing.
 */
#include "platform/physics/collider.h"

#include "platform/core/engine.h"
#include "platform/physics/bullet/physics_entries.h"
#include "platform/physics/bullet_physics.h"

namespace lakerace {

bool Collider::in_world() const {
    // Registration alone is not enough: it needs its own collision object or a body.
    return state_ && (state_->own || state_->body);
}

void Collider::on_activate() {
    if (BulletPhysics* physics = BulletPhysics::of(engine()))
        physics->add_collider(*this);
}

void Collider::on_deactivate() {
    if (BulletPhysics* physics = BulletPhysics::of(engine()))
        physics->remove_collider(*this);
}

}  // namespace lakerace
