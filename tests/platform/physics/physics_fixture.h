// An engine with Bullet physics installed and the physics types registered, plus small
// builders for test scenes and a component that records the trigger entries it is given.
#pragma once

#include <string>
#include <vector>

#include "platform/physics/box_collider.h"
#include "platform/physics/bullet_physics.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigid_body.h"
#include "support/engine_fixture.h"

namespace lakerace::testing {

// Notes "name/tag" of every object that enters the trigger on its object.
class EntryRecorder : public Component {
  public:
    std::vector<std::string> entries;

  protected:
    void on_trigger_enter(SceneObject& entering) override {
        entries.push_back(entering.name() + "/" + entering.tag());
    }
};

inline BoxCollider& add_box(SceneObject& object, glm::vec3 size, bool trigger = false) {
    auto& box = object.add_component<BoxCollider>();
    box.size = {size.x, size.y, size.z};
    box.isTrigger = trigger;
    return box;
}
// A static box of ground 100 m across, its top at y = 0.
inline SceneObject& add_floor(Scene& scene) {
    SceneObject& floor = scene.create_object("Floor");
    floor.local().position = {0.0f, -0.5f, 0.0f};
    add_box(floor, {100.0f, 1.0f, 100.0f});
    return floor;
}
// A trigger box with an EntryRecorder.
inline EntryRecorder& add_trigger(Scene& scene, const std::string& name, glm::vec3 position,
                                  glm::vec3 size) {
    SceneObject& trigger = scene.create_object(name);
    trigger.local().position = position;
    add_box(trigger, size, true);
    return trigger.add_component<EntryRecorder>();
}
// A 1 m box body, weightless unless `gravity`, so tests can drive it by velocity.
inline RigidBody& add_body(Scene& scene, const std::string& name, glm::vec3 position,
                           bool gravity = false) {
    SceneObject& object = scene.create_object(name);
    object.local().position = position;
    auto& body = object.add_component<RigidBody>();
    body.useGravity = gravity;
    add_box(object, glm::vec3(1.0f));
    return body;
}

class PhysicsFixture : public EngineFixture {
  protected:
    PhysicsFixture() : physics_(BulletPhysics::install(engine_)) {
        register_physics_types(type_registry());
    }

    // Loads a scene "test" built by `build`.
    void load(CodeSceneSource::Builder build) {
        add_scene("test", std::move(build));
        ASSERT_TRUE(engine_.scenes().load_now("test").ok());
    }

    BulletPhysics& physics_;
};

}  // namespace lakerace::testing
