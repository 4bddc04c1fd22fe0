/*
 * Tests when components are created, activated, started, updated and stopped as scenes load and
 * objects change. Recorder components write each call they get to one shared list, and the tests
 * compare that list with the expected order. Most tests clear it after the setup frames, so only
 * calls from the step under test remain. Further tests cover the order of updates after a change
 * to the scene, sequences and transforms.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/sequence.h"
#include "support/engine_fixture.h"

namespace lakerace {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Shared by all recorders, so calls of different components appear in their true order.
// LifecycleTest clears it for each test.
std::vector<std::string> calls;

// Records every lifecycle call as "<label>:<call>".
class Recorder : public Component {
  public:
    std::string label = "?";

  protected:
    void on_create() override { record("create"); }
    void on_activate() override { record("activate"); }
    void on_start() override { record("start"); }
    void on_update() override { record("update"); }
    void on_gui() override { record("gui"); }
    void on_deactivate() override { record("deactivate"); }
    void on_trigger_enter(SceneObject& entering) override { record("trigger " + entering.name()); }

  private:
    void record(const std::string& call) { calls.push_back(label + ":" + call); }
};

class LifecycleTest : public testing::EngineFixture {
  protected:
    LifecycleTest() { calls.clear(); }

    // The label is set after the component is added, yet "a:create" is recorded with it when a
    // scene is built, because on_create waits until the scene's builder is done. Disabling here
    // counts as authored for the same reason: nothing has been activated yet.
    Recorder& add_recorder(SceneObject& object, std::string label, bool enabled = true) {
        auto& recorder = object.add_component<Recorder>();
        recorder.label = std::move(label);
        recorder.set_enabled(enabled);
        return recorder;
    }
};

// Creation goes component by component, with a created and activated before b is created. The
// frame goes phase by phase instead: all starts, then all updates, then all GUI passes.
TEST_F(LifecycleTest, SceneLoadRunsCreateAndActivateThenStartBeforeTheFirstUpdate) {
    add_scene("track", [this](Scene& scene) {
        add_recorder(scene.create_object("a"), "a");
        add_recorder(scene.create_object("b"), "b");
    });
    ASSERT_TRUE(engine_.scenes().load_now("track").ok());
    EXPECT_THAT(calls, ElementsAre("a:create", "a:activate", "b:create", "b:activate"));

    calls.clear();
    frame();
    EXPECT_THAT(calls, ElementsAre("a:start", "b:start", "a:update", "b:update", "a:gui", "b:gui"));
}

TEST_F(LifecycleTest, ComponentDisabledAsAuthoredIsCreatedButStartsOnlyInItsFirstEnabledFrame) {
    Recorder* late = nullptr;
    add_scene("track",
              [&](Scene& scene) { late = &add_recorder(scene.create_object("a"), "a", false); });
    ASSERT_TRUE(engine_.scenes().load_now("track").ok());
    frames(3);
    // Creation depends on the object being active, not on the component being enabled, so it
    // happens at load even though three frames bring no start.
    EXPECT_THAT(calls, ElementsAre("a:create"));

    calls.clear();
    late->set_enabled(true);
    // Activation follows at once from set_enabled, while the start waits for the next frame.
    EXPECT_THAT(calls, ElementsAre("a:activate"));
    frame();
    EXPECT_THAT(calls, ElementsAre("a:activate", "a:start", "a:update", "a:gui"));

    calls.clear();
    late->set_enabled(false);
    frame();
    late->set_enabled(true);
    frame();
    // Started once only; a second enable just activates it again.
    EXPECT_THAT(calls, ElementsAre("a:deactivate", "a:activate", "a:update", "a:gui"));
}

TEST_F(LifecycleTest, DeactivatingAParentStopsItsChildrenUntilItIsShownAgain) {
    SceneObject* parent = nullptr;
    add_scene("track", [&](Scene& scene) {
        parent = &scene.create_object("parent");
        add_recorder(parent->add_child("child"), "child");
    });
    ASSERT_TRUE(engine_.scenes().load_now("track").ok());
    frame();
    calls.clear();

    parent->set_active(false);
    // The child is stopped by its parent, but its own flag stays true. That is why showing the
    // parent again brings it back without touching the child.
    EXPECT_FALSE(parent->find_child("child")->active_in_hierarchy());
    EXPECT_TRUE(parent->find_child("child")->active_self());
    frames(2);
    EXPECT_THAT(calls, ElementsAre("child:deactivate"));

    calls.clear();
    parent->set_active(true);
    frame();
    // No second start and no second create: hiding only pauses a component that has already
    // started.
    EXPECT_THAT(calls, ElementsAre("child:activate", "child:update", "child:gui"));
}

TEST_F(LifecycleTest, ObjectHiddenAsAuthoredIsNotCreatedUntilFirstShown) {
    SceneObject* hidden = nullptr;
    add_scene("track", [&](Scene& scene) {
        hidden = &scene.create_object("hidden");
        // Hidden while the scene is still being built, so the object is never active before the
        // test shows it and even creation is held back.
        hidden->set_active(false);
        add_recorder(*hidden, "h");
    });
    ASSERT_TRUE(engine_.scenes().load_now("track").ok());
    frame();
    EXPECT_THAT(calls, IsEmpty());

    hidden->set_active(true);
    frame();
    EXPECT_THAT(calls, ElementsAre("h:create", "h:activate", "h:start", "h:update", "h:gui"));
}

TEST_F(LifecycleTest, TriggerEntriesReachRunningComponentsOnly) {
    SceneObject* trigger = nullptr;
    Recorder* recorder = nullptr;
    add_scene("track", [&](Scene& scene) {
        trigger = &scene.create_object("checkpoint");
        recorder = &add_recorder(*trigger, "cp");
        scene.create_object("Player Car");
    });
    ASSERT_TRUE(engine_.scenes().load_now("track").ok());
    frame();
    SceneObject& car = *active_scene().find("Player Car");
    calls.clear();

    // The entry is delivered by hand, twice: once while the recorder runs and once after it is
    // disabled. The second must be dropped, which leaves the deactivate call as the last entry.
    recorder->deliver_trigger_enter(car);
    recorder->set_enabled(false);
    recorder->deliver_trigger_enter(car);
    EXPECT_THAT(calls, ElementsAre("cp:trigger Player Car", "cp:deactivate"));
}

TEST_F(LifecycleTest, DestroyedObjectStopsAtOnceAndItsHandlesReadEmpty) {
    add_scene("track", [&](Scene& scene) {
        auto& ring = scene.create_object("ring");
        add_recorder(ring, "ring");
        add_recorder(ring.add_child("trigger"), "trigger");
    });
    ASSERT_TRUE(engine_.scenes().load_now("track").ok());
    frame();
    SceneObject& ring = *active_scene().find("ring");
    // Handles to the object, its child and its component are taken first, because destroying the
    // parent has to empty all three.
    Handle<SceneObject> ring_handle(ring);
    Handle<SceneObject> child_handle(ring.find_child("trigger"));
    Handle<Recorder> component_handle(ring.get_component<Recorder>());
    calls.clear();

    // Deactivation runs inside this call, the parent before its child, and find() stops seeing the
    // object. The memory is kept until the frame ends, so the frame below must not call either
    // component again.
    ring.destroy();
    EXPECT_THAT(calls, ElementsAre("ring:deactivate", "trigger:deactivate"));
    EXPECT_FALSE(ring_handle);
    EXPECT_FALSE(child_handle);
    EXPECT_FALSE(component_handle);
    EXPECT_EQ(active_scene().find("ring"), nullptr);

    frame();
    EXPECT_THAT(calls, ElementsAre("ring:deactivate", "trigger:deactivate"));
    EXPECT_TRUE(active_scene().roots().empty()) << "freed at the end of the frame";
}

TEST_F(LifecycleTest, ComponentDestroyingItsOwnObjectInUpdateFinishesTheFrameSafely) {
    // Destroys the object while its own update is still on the stack. Freeing it right there would
    // pull the component away from under the running call, so the object has to last until the end
    // of the frame.
    struct SelfDestruct : Component {
        void on_update() override { object().destroy(); }
    };
    add_scene("track", [&](Scene& scene) {
        scene.create_object("doomed").add_component<SelfDestruct>();
        add_recorder(scene.create_object("after"), "after");
    });
    ASSERT_TRUE(engine_.scenes().load_now("track").ok());
    frame();
    EXPECT_EQ(active_scene().find("doomed"), nullptr);
    EXPECT_EQ(active_scene().roots().size(), 1u);
    // The next object in line still gets its update in that same frame, so the pass carries on
    // past the destroyed one.
    EXPECT_THAT(calls, ::testing::Contains("after:update"));
}

// A change between frames, and the update calls of the frame after it, in scene order.
using Objects = std::map<std::string, SceneObject*>;

// change also serves as the test's name, so it must be unique among the cases. updates lists the
// labels expected in the second frame after apply.
struct OrderCase {
    const char* change;
    std::function<void(SceneManager&, const Objects&)> apply;
    std::vector<std::string> updates;
};

// The cases compare well in pairs. Disabling b stops only its own component and b1 goes on, while
// hiding b takes b1 away too. Moving c under a puts it before b, since children follow their
// parent directly.
const OrderCase kOrderCases[] = {
    {"nothing",
     [](SceneManager&, const Objects&) {},
     {"a:update", "b:update", "b1:update", "c:update"}},
    {"moved under another object",
     [](SceneManager&, const Objects& objects) { objects.at("c")->set_parent(objects.at("a")); },
     {"a:update", "c:update", "b:update", "b1:update"}},
    {"kept across switches",
     [](SceneManager& scenes, const Objects& objects) {
         // A kept object is updated after those of the active scene, so a moves from first place
         // to last.
         scenes.keep_across_switches(*objects.at("a"));
     },
     {"b:update", "b1:update", "c:update", "a:update"}},
    {"disabled",
     [](SceneManager&, const Objects& objects) {
         objects.at("b")->get_component<Recorder>()->set_enabled(false);
     },
     {"a:update", "b1:update", "c:update"}},
    {"parent hidden",
     [](SceneManager&, const Objects& objects) { objects.at("b")->set_active(false); },
     {"a:update", "c:update"}},
    {"destroyed",
     [](SceneManager&, const Objects& objects) { objects.at("c")->destroy(); },
     {"a:update", "b:update", "b1:update"}},
    {"component added",
     [](SceneManager&, const Objects& objects) {
         // The label is set only after add_component returns, which is soon enough because the
         // test clears calls before the frame it looks at. d comes right after b1, as both sit on
         // the same object.
         objects.at("b1")->add_component<Recorder>().label = "d";
     },
     {"a:update", "b:update", "b1:update", "d:update", "c:update"}},
};

// Found by GoogleTest through the argument's namespace; without it a failing case would be printed
// as raw bytes.
void PrintTo(const OrderCase& order, std::ostream* out) {
    *out << order.change;
}

class FrameOrderTest : public LifecycleTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(FrameOrderTest, UpdatesFollowTheSceneAsItIsNow) {
    Objects objects;
    add_scene("track", [&](Scene& scene) {
        for (const char* name : {"a", "b", "c"}) {
            objects[name] = &scene.create_object(name);
            add_recorder(*objects[name], name);
        }
        objects["b1"] = &objects["b"]->add_child("b1");
        add_recorder(*objects["b1"], "b1");
    });
    ASSERT_TRUE(engine_.scenes().load_now("track").ok());
    // Frames run before the change, so an update order remembered from them would be out of date
    // afterwards and the test would notice.
    frames(2);
    GetParam().apply(engine_.scenes(), objects);
    // The first frame after the change takes up starts and removals. Only the one after the clear
    // is compared.
    frame();
    calls.clear();
    frame();
    std::vector<std::string> updates;
    // Starts, GUI passes and other calls are dropped, since the cases list updates only.
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(updates),
                 [](const std::string& call) { return call.ends_with(":update"); });
    EXPECT_EQ(updates, GetParam().updates);
}

INSTANTIATE_TEST_SUITE_P(EachChange, FrameOrderTest, ::testing::ValuesIn(kOrderCases),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so "moved
                             // under another object" becomes "moved_under_another_object".
                             std::string name = info.param.change;
                             for (char& c : name)
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// Overrides only the GUI pass, and waits in a sequence started at its start.
class GuiAndSequence : public Component {
  protected:
    void on_start() override { start_sequence(run()); }
    void on_gui() override { calls.push_back("gui"); }

  private:
    // Never returns: each round waits for the next frame and then records one entry. Without the
    // wait the loop would not give control back.
    Sequence run() {
        for (;;) {
            co_await next_frame();
            calls.push_back("sequence");
        }
    }
};

TEST_F(LifecycleTest, AComponentWithoutAnUpdateStillGetsItsGuiPassAndItsSequence) {
    add_scene("track",
              [](Scene& scene) { scene.create_object("a").add_component<GuiAndSequence>(); });
    ASSERT_TRUE(engine_.scenes().load_now("track").ok());
    // The sequence begins in on_start and waits before its first entry, so the early frames differ
    // from later ones. Three frames get past that before the list is cleared.
    frames(3);
    calls.clear();
    frames(2);
    // Within a frame the sequence resumes ahead of the GUI pass.
    EXPECT_THAT(calls, ElementsAre("sequence", "gui", "sequence", "gui"));
}

TEST_F(LifecycleTest, TransformTurnsAboutItsOwnAxisAndComposesWithTheParent) {
    add_scene("track", [](Scene& scene) {
        auto& parent = scene.create_object("parent");
        parent.local().position = {10, 0, 0};
        // A quarter turn about y carries the child's offset (0, 0, 1) to (1, 0, 0). Adding the
        // parent's (10, 0, 0) gives the world position (11, 0, 0) expected below.
        parent.rotate(Axis::kY, 90.0f);
        parent.add_child("child").local().position = {0, 0, 1};
    });
    ASSERT_TRUE(engine_.scenes().load_now("track").ok());
    SceneObject& child = *active_scene().find("parent/child");
    glm::vec3 world = child.world_position();
    EXPECT_NEAR(world.x, 11.0f, 1e-5f);
    EXPECT_NEAR(world.z, 0.0f, 1e-5f);

    // The setter has to undo the parent's transform: the offset from the parent is (-10, 5, 0),
    // which turned back is the local position (0, 5, -10).
    child.set_world_position({0, 5, 0});
    EXPECT_NEAR(glm::length(child.world_position() - glm::vec3(0, 5, 0)), 0.0f, 1e-5f);
    // glm::quat takes w first, so this is the identity and the child must cancel its parent's
    // quarter turn.
    child.set_world_rotation(glm::quat(1, 0, 0, 0));
    glm::quat identity = child.world_rotation();
    // A quaternion and its negative describe the same rotation, so w may come back as 1 or -1.
    EXPECT_NEAR(std::abs(identity.w), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace lakerace
