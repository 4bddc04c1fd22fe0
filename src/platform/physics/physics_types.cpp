/*
 * Ties the content names of the collider components and RigidBody to the C++ members that hold
 * their values. Each collider goes through one helper that adds the shared fields and hands back
 * the builder, on which the caller chains the fields of its own shape.
 */
#include "platform/physics/physics_types.h"

#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"

namespace lakerace {

namespace {

// Binds through pointers to members of Collider, so T has to derive from it.
template <class T>
TypeBuilder<T> add_collider(TypeRegistry& registry, std::string name) {
    auto builder = registry.add<T>(std::move(name));
    builder.field("isTrigger", &Collider::isTrigger)
        .field("center", &Collider::center)
        .field("surface", &Collider::surface)
        .field("color", &Collider::color);
    return builder;
}

}  // namespace

void register_physics_types(TypeRegistry& registry) {
    add_collider<BoxCollider>(registry, "BoxCollider").field("size", &BoxCollider::size);
    add_collider<SphereCollider>(registry, "SphereCollider")
        .field("radius", &SphereCollider::radius);
    add_collider<CapsuleCollider>(registry, "CapsuleCollider")
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
    add_collider<MeshCollider>(registry, "MeshCollider")
        .field("vertices", &MeshCollider::vertices)
        .field("triangles", &MeshCollider::triangles);
    // RigidBody is not a Collider, so it skips the helper. Its operation runs set_kinematic rather
    // than writing the member, so a body already registered with the physics is refreshed as well.
    registry.add<RigidBody>("RigidBody")
        .field("mass", &RigidBody::mass)
        .field("drag", &RigidBody::drag)
        .field("angularDrag", &RigidBody::angularDrag)
        .field("isKinematic", &RigidBody::isKinematic)
        .field("useGravity", &RigidBody::useGravity)
        .operation("SetKinematic", &RigidBody::set_kinematic);
}

}  // namespace lakerace
