// What the physics keeps for each registered collider and rigid body. Platform-internal.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "platform/core/handle.h"
#include "platform/physics/bullet/placement.h"
#include "platform/physics/bullet/shape_builder.h"
#include "platform/physics/pose.h"
#include "platform/physics/rigid_body.h"

namespace lakerace {

class Collider;
class RigidBody;
class SceneObject;
class SceneWorld;
struct PhysicsBody;

// Tells what a Bullet object's user pointer points at.
enum class ObjectKind : int { kNone = 0, kTrigger, kScenery, kBody };

struct PhysicsCollider {
    uint64_t id = 0;
    Collider* component = nullptr;  // registered only while it runs, so it is alive
    Handle<SceneObject> object;
    std::unique_ptr<BuiltShape> shape;
    Placement placement;
    SceneWorld* world = nullptr;
    PhysicsBody* body = nullptr;             // the body it is a part of
    std::unique_ptr<btCollisionObject> own;  // its own Bullet object: scenery or a trigger
    Pose pose;                               // last pose given to `own`
    std::array<float, 3> center{};           // the component's centre that pose was made with
    bool fresh = true;                       // joined since the last step of its world
};

struct PhysicsBody {
    uint64_t id = 0;
    RigidBody* component = nullptr;
    Placement placement;
    SceneWorld* world = nullptr;
    std::vector<PhysicsCollider*> colliders;  // the compound's children, in order
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    bool in_world = false;             // has solid colliders and takes part in its world
    bool attached = false;             // the component's attachments are attached
    Pose written;                      // the object's pose as physics last left it
    std::optional<BodyScrape> scrape;  // found after the last step
};

}  // namespace lakerace
