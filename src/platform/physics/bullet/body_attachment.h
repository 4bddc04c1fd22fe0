// A platform part that rides on a rigid body's Bullet body (the vehicle package's raycast car).
// Platform-internal: the game never sees Bullet. The physics attaches it when the body joins a
// world, detaches it before the body leaves, and calls it before every fixed step.
#pragma once

class btRigidBody;

namespace lakerace {

class SceneWorld;

class BodyAttachment {
  public:
    virtual ~BodyAttachment() = default;
    virtual void attach(SceneWorld& world, btRigidBody& body) = 0;
    virtual void detach() = 0;
    // `dt`: the fixed step about to run, in seconds.
    virtual void before_step(double dt) = 0;
};

}  // namespace lakerace
