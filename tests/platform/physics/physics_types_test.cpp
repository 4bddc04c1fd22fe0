/*
 * Builds test objects the way loaded content does, from registered type names and named field
 * values, then runs the simulation to see whether those values took hold. The `add` helper goes
 * from the type name to its `TypeInfo`, creates the component and writes each field through its
 * `FieldInfo`. The test sends a crate through a trigger box, then calls an operation by name to
 * stop it.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/core/scene_object.h"

namespace lakerace {
namespace {

using namespace testing;

class PhysicsTypesTest : public PhysicsFixture {
  protected:
    // Adds a component by its registered name and sets fields by name, as a scene file does.
    Component& add(SceneObject& object, const std::string& type,
                   const std::vector<std::pair<std::string, FieldValue>>& fields) {
        const TypeInfo* info = type_registry().find(type);
        EXPECT_NE(info, nullptr) << type;
        Component& component = object.add_component(info->create());
        for (const auto& [name, value] : fields) {
            std::optional<FieldInfo> field = info->find_field(name);
            EXPECT_TRUE(field) << type << "." << name;
            // An unknown name is reported and passed over, so the remaining fields are still set.
            if (field) {
                EXPECT_TRUE(field->set(&component, value)) << type << "." << name;
            }
        }
        return component;
    }
    static FieldValue vec(double x, double y, double z) {
        return FieldValue::List{FieldValue(x), FieldValue(y), FieldValue(z)};
    }
};

TEST_F(PhysicsTypesTest, ContentFieldsAndTheKinematicOperationReachThePhysics) {
    RigidBody* body = nullptr;
    EntryRecorder* gate = nullptr;
    load([&](Scene& scene) {
        SceneObject& trigger = scene.create_object("Gate");
        add(trigger, "BoxCollider",
            {{"isTrigger", true}, {"size", vec(2, 2, 2)}, {"center", vec(0, 0, 10)}});
        gate = &trigger.add_component<EntryRecorder>();
        SceneObject& crate = scene.create_object("Crate");
        body = &static_cast<RigidBody&>(
            add(crate, "RigidBody", {{"mass", 5.0}, {"useGravity", false}, {"drag", 0.0}}));
        add(crate, "SphereCollider", {{"radius", 0.5}});
    });
    frame();
    // With neither gravity nor drag, 6 m/s for 3 s covers about 18 m, through the gate's span of z
    // = 9 to 11 and past the 15 m expected below.
    body->set_velocity({0.0f, 0.0f, 6.0f});
    run_for(3.0);
    // The gate's volume sits at its centre, 10 m out: the crate passed it once.
    EXPECT_EQ(gate->entries.size(), 1u);
    EXPECT_GT(body->object().world_position().z, 15.0f);

    ASSERT_TRUE(type_registry().invoke(*body, "SetKinematic", OpArg(true)).ok());
    glm::vec3 stopped = body->object().world_position();
    run_for(1.0);
    EXPECT_EQ(body->object().world_position(), stopped);
}

}  // namespace
}  // namespace lakerace
