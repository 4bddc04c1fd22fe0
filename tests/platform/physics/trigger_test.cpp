/*
 * Drives physics bodies through, onto and inside box triggers and checks which entries the
 * triggers hear about, and how often. Tests load a scene whose callback keeps raw pointers to the
 * gate and the crate, then step frames while the crate or the gate moves, and finally compare the
 * recorded "name/tag" strings in order. Entries add up over a whole test, so each expectation
 * counts from the moment the scene was loaded. The last suite uses its own component instead of
 * the recorder, because it needs a handler that removes its trigger in the middle of delivery.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/core/scene_object.h"

namespace lakerace {
namespace {

using namespace testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A trigger 2 m across at x = 10 and a weightless crate that starts at x = 0, clear of it.
class TriggerTest : public PhysicsFixture {
  protected:
    // Has to run before move_crate_to, because the load callback is what fills gate_ and crate_.
    void load_crossing(bool kinematic = false) {
        load([&](Scene& scene) {
            gate_ = &add_trigger(scene, "Gate", {10.0f, 0.0f, 0.0f}, glm::vec3(2.0f));
            crate_ = &add_body(scene, "Crate", {0.0f, 0.0f, 0.0f});
            crate_->object().set_tag("Player");
            crate_->isKinematic = kinematic;
        });
        frame();
    }
    // Moves the crate to `x` at 6 m/s, by velocity or, when kinematic, by moving its object.
    void move_crate_to(float x) {
        // At 6 m/s and 60 frames a second the crate covers 0.1 m a frame, so 600 frames allow
        // about 60 m, far more than the 20 m the longest move here needs. The limit keeps a stuck
        // crate from hanging the test.
        for (int i = 0; i < 600; ++i) {
            float now = crate_->object().world_position().x;
            // The accepted window is 0.3 m wide and a step is 0.1 m, so the crate cannot jump over
            // its target and swing back and forth around it.
            if (std::abs(now - x) < 0.15f)
                break;
            float step = (x > now ? 6.0f : -6.0f);
            if (crate_->is_kinematic()) {
                crate_->object().set_world_position({now + step / 60.0f, 0.0f, 0.0f});
            } else {
                crate_->set_velocity({step, 0.0f, 0.0f});
            }
            frame();
        }
        // A weightless dynamic crate would drift on at its last velocity. It is stopped first, and
        // the two frames then let an entry made on the final step arrive.
        crate_->set_velocity(glm::vec3(0.0f));
        frames(2);
    }

    // Both stay null until a load callback sets them. move_crate_to uses crate_ unchecked, so a
    // test that loads a scene without a crate must not call it.
    EntryRecorder* gate_ = nullptr;
    RigidBody* crate_ = nullptr;
};

class CrossingTest : public TriggerTest, public ::testing::WithParamInterface<bool> {};

// Three entries come from three arrivals: passing through on the way to x = 20, passing through
// again on the way back to 0, and stopping inside at x = 10.
TEST_P(CrossingTest, ABodyEntersOnceAndAgainEachTimeItComesBack) {
    load_crossing(GetParam());
    move_crate_to(20.0f);
    EXPECT_THAT(gate_->entries, ElementsAre("Crate/Player"));
    move_crate_to(0.0f);
    move_crate_to(10.0f);
    EXPECT_THAT(gate_->entries, ElementsAre("Crate/Player", "Crate/Player", "Crate/Player"));
    // Staying inside is no further entry.
    frames(60);
    EXPECT_EQ(gate_->entries.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(DynamicAndKinematic, CrossingTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Kinematic" : "Dynamic"; });

TEST_F(TriggerTest, AChildColliderEntersAsItsOwnObject) {
    load_crossing();
    SceneObject& bumper = crate_->object().add_child("Bumper");
    bumper.set_tag("Champion");
    // The bumper's front face is 2.25 m ahead of the crate's centre, so it touches the gate's near
    // side at x = 9 when the crate is only at x = 6.75.
    bumper.local().position = {2.0f, 0.0f, 0.0f};
    add_box(bumper, glm::vec3(0.5f));
    move_crate_to(9.0f);
    // The bumper, ahead of the crate, gets there first.
    EXPECT_THAT(gate_->entries, ElementsAre("Bumper/Champion", "Crate/Player"));
}

TEST_F(TriggerTest, EveryComponentOnTheTriggersObjectHearsTheEntry) {
    load_crossing();
    // Added after loading, so a component that joins a running trigger must hear entries as well.
    auto& second = gate_->object().add_component<EntryRecorder>();
    move_crate_to(20.0f);
    EXPECT_THAT(gate_->entries, ElementsAre("Crate/Player"));
    EXPECT_THAT(second.entries, ElementsAre("Crate/Player"));
}

// The wall spans x = 0.5 to 1.5 and lies inside the gate, which reaches from -2 to 2 and, once
// shifted by 0.5, from -1.5 to 2.5. The overlap lasts throughout, yet nothing is reported.
TEST_F(TriggerTest, StaticCollidersNeverEnterATrigger) {
    load([&](Scene& scene) {
        add_floor(scene);
        gate_ = &add_trigger(scene, "Gate", {0.0f, 0.0f, 0.0f}, glm::vec3(4.0f));
        SceneObject& wall = scene.create_object("Wall");
        wall.local().position = {1.0f, 1.0f, 0.0f};
        add_box(wall, glm::vec3(1.0f));
    });
    gate_->object().local().position.x = 0.5f;  // moving a trigger is fine too
    run_for(1.0);
    EXPECT_THAT(gate_->entries, IsEmpty());
}

struct HiddenCase {
    const char* name;
    bool hide_parent;
};

class HiddenTriggerTest : public TriggerTest, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(HiddenTriggerTest, AHiddenTriggerReportsNothingUntilShownAgain) {
    load_crossing();
    SceneObject& holder = active_scene().create_object("Checkpoints");
    gate_->object().set_parent(&holder);
    SceneObject& hidden = GetParam().hide_parent ? holder : gate_->object();
    // Hiding the parent must silence the gate just as hiding the gate itself does. The crate then
    // passes right through, and only the trip back, with the gate shown, counts.
    hidden.set_active(false);
    move_crate_to(20.0f);
    EXPECT_THAT(gate_->entries, IsEmpty());
    hidden.set_active(true);
    move_crate_to(0.0f);
    EXPECT_THAT(gate_->entries, ElementsAre("Crate/Player"));
}

INSTANTIATE_TEST_SUITE_P(Ways, HiddenTriggerTest,
                         ::testing::Values(HiddenCase{"Itself", false},
                                           HiddenCase{"ItsParent", true}),
                         [](const auto& info) { return info.param.name; });

struct MoveCase {
    const char* name;
    // Brings the gate (at x = 10, a child of `holder` at the origin) onto the crate at x = 0.
    void (*move)(SceneObject& gate, SceneObject& holder);
};

class MovedTriggerTest : public TriggerTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MovedTriggerTest, ATriggerMovedByCodeMeetsWhatIsWhereItNowStands) {
    load_crossing();
    SceneObject& holder = active_scene().create_object("Checkpoints");
    gate_->object().set_parent(&holder);
    // Half a minute's worth of nothing is not needed: these frames only prove that the gate, still
    // at x = 10, does not touch the crate before it is moved.
    frames(30);
    ASSERT_THAT(gate_->entries, IsEmpty());
    GetParam().move(gate_->object(), holder);
    frames(2);
    EXPECT_THAT(gate_->entries, ElementsAre("Crate/Player"));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, MovedTriggerTest,
    ::testing::Values(
        MoveCase{"Itself", [](SceneObject& gate, SceneObject&) { gate.local().position.x = 0.0f; }},
        MoveCase{"ItsParent",
                 [](SceneObject&, SceneObject& holder) { holder.local().position.x = -10.0f; }},
        MoveCase{"ItsParentTurned",
                 [](SceneObject& gate, SceneObject& holder) {
                     // Holder at 5 plus gate at 5 still puts the gate at x = 10. The half turn
                     // about Y makes its offset -5, and 5 - 5 = 0, so only the rotation brings it
                     // onto the crate.
                     holder.local().position.x = 5.0f;
                     gate.local().position.x = 5.0f;
                     holder.rotate(Axis::kY, 180.0f);
                 }},
        MoveCase{"ItsCentre",
                 [](SceneObject& gate, SceneObject&) {
                     // The object stays at x = 10 and only its box shifts: 10 - 10 = 0.
                     gate.get_component<BoxCollider>()->center = {-10.0f, 0.0f, 0.0f};
                 }}),
    [](const auto& info) { return info.param.name; });

TEST_F(TriggerTest, ARearmedTriggerIgnoresAColliderAlreadyInsideUntilItLeavesAndReenters) {
    load_crossing();
    move_crate_to(10.0f);
    ASSERT_EQ(gate_->entries.size(), 1u);
    gate_->object().set_active(false);  // a checkpoint that has counted switches itself off
    frames(30);
    gate_->object().set_active(true);  // and is re-armed with the crate still in it
    frames(30);
    EXPECT_EQ(gate_->entries.size(), 1u);
    // Leaving adds nothing. The second entry comes from the return to x = 10.
    move_crate_to(20.0f);
    move_crate_to(10.0f);
    EXPECT_EQ(gate_->entries.size(), 2u);
}

struct InsideCase {
    const char* name;
    bool shown_later;
};

class PlacedInsideTest : public TriggerTest, public ::testing::WithParamInterface<InsideCase> {};

TEST_P(PlacedInsideTest, ABodyThatStartsInsideATriggerHasNotEnteredIt) {
    load([&](Scene& scene) {
        gate_ = &add_trigger(scene, "Gate", {10.0f, 0.0f, 0.0f}, glm::vec3(2.0f));
        crate_ = &add_body(scene, "Crate", {10.0f, 0.0f, 0.0f});
        crate_->object().set_tag("Player");
        // In the ShownLater case the crate is hidden for the first five frames and then appears
        // inside the gate, which must count no more than starting there.
        crate_->object().set_active(!GetParam().shown_later);
    });
    frames(5);
    crate_->object().set_active(true);  // as race set-up shows the chosen car
    frames(30);
    EXPECT_THAT(gate_->entries, IsEmpty());
    move_crate_to(20.0f);
    move_crate_to(10.0f);
    EXPECT_THAT(gate_->entries, ElementsAre("Crate/Player"));
}

INSTANTIATE_TEST_SUITE_P(Ways, PlacedInsideTest,
                         ::testing::Values(InsideCase{"AtSceneStart", false},
                                           InsideCase{"ShownLater", true}),
                         [](const auto& info) { return info.param.name; });

// Reacts to an entry as checkpoints and pickups do: hides its own object, or destroys its
// parent with everything under it.
class Pickup : public Component {
  public:
    // Static, so that the count can still be read after the component has been destroyed. It also
    // outlives each test, which is why the test resets it.
    static inline int entries = 0;
    bool destroy_parent = false;

  protected:
    void on_trigger_enter(SceneObject& /*entering*/) override {
        ++entries;
        if (destroy_parent) {
            // Takes this component's own object down too, since the object sits under that parent.
            object().parent()->destroy();
        } else {
            object().set_active(false);
        }
    }
};

class ReactionTest : public PhysicsFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(ReactionTest, AnEntryMayRemoveItsTriggerBeforeTheNextEntryIsDelivered) {
    Pickup* pickup = nullptr;
    RigidBody* first = nullptr;
    RigidBody* second = nullptr;
    load([&](Scene& scene) {
        SceneObject& ring = scene.create_object("Ring");
        SceneObject& volume = ring.add_child("Volume");
        volume.local().position = {10.0f, 0.0f, 0.0f};
        add_box(volume, glm::vec3(2.0f), true);
        pickup = &volume.add_component<Pickup>();
        pickup->destroy_parent = GetParam();
        // The crates' centres are 1.2 m apart in z, both within the volume's -1 to 1. Equal x and
        // equal speed make them arrive together.
        first = &add_body(scene, "First", {0.0f, 0.0f, -0.6f});
        second = &add_body(scene, "Second", {0.0f, 0.0f, 0.6f});
    });
    Pickup::entries = 0;
    frame();
    // Both reach the volume in the same step.
    first->set_velocity({6.0f, 0.0f, 0.0f});
    second->set_velocity({6.0f, 0.0f, 0.0f});
    // The raw pointer may dangle after the entry, so the handle is what tells whether the
    // component still exists.
    Handle<Pickup> alive(pickup);
    // Three seconds at 6 m/s is 18 m, enough to carry both crates past the volume at x = 10.
    run_for(3.0);
    // The first entry hides or destroys the trigger, so the second one, due in the same step, must
    // be dropped.
    EXPECT_EQ(Pickup::entries, 1);
    EXPECT_EQ(alive.get() == nullptr, GetParam());
}

INSTANTIATE_TEST_SUITE_P(HideOrDestroy, ReactionTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Destroy" : "Hide"; });

}  // namespace
}  // namespace lakerace
