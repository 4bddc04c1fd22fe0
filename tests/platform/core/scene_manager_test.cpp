/*
 * Exercises scene switches, objects that outlive them, lookup by tag and by component, templates
 * and reparenting against a running engine. The fixture registers "race" and "menu", loads "race"
 * directly and runs one frame, so a test begins inside a live scene. A requested switch takes
 * effect only when a frame ends, which is why frame() stands between request_switch() and the
 * checks on its result. Exit and Arrival pass a number across such a switch through the shared
 * handed_over.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/scene_object.h"
#include "support/engine_fixture.h"

namespace lakerace {
namespace {

// Lives outside the scenes, so a value stored here outlasts a switch. The fixture sets it back to
// 0 because tests in one process share it.
int handed_over = 0;

// Hands a value to the next scene the way the game does: store it, then ask for the switch.
class Exit : public Component {
  public:
    void leave() {
        (void)engine().scenes().request_switch("menu");
        handed_over = 7;  // stored after the request, still in place when the menu starts
    }
};

class Arrival : public Component {
  public:
    // -1 differs from both the reset value 0 and the 7 stored by Exit, so a start that never ran
    // can be told from one that ran too early.
    int seen = -1;
    void on_start() override { seen = handed_over; }
};

class SceneManagerTest : public testing::EngineFixture {
  protected:
    SceneManagerTest() {
        handed_over = 0;
        add_scene("race", [](Scene& scene) {
            scene.create_object("exit").add_component<Exit>();
            auto& car = scene.create_object("car");
            car.set_tag("Player");
        });
        add_scene("menu",
                  [](Scene& scene) { scene.create_object("title").add_component<Arrival>(); });
        EXPECT_TRUE(engine_.scenes().load_now("race").ok());
        frame();
    }
};

TEST_F(SceneManagerTest, SwitchRequestedInAStepHappensAfterTheFrameWithValuesStoredAfterIt) {
    active_scene().find("exit")->get_component<Exit>()->leave();
    EXPECT_EQ(active_scene().name(), "race") << "the current frame finishes first";
    frame();
    ASSERT_EQ(active_scene().name(), "menu");
    // The frame above ends by entering the menu; this one gives Arrival a frame in which to start
    // and copy the 7.
    frame();
    EXPECT_EQ(active_scene().find("title")->get_component<Arrival>()->seen, 7);
}

TEST_F(SceneManagerTest, NameOutsideTheBuildListIsRefusedAndTheSceneKeepsRunning) {
    // A capitalised name, one shaped like a path, an empty one and a plain unknown one: each is
    // refused by the request itself, before a frame runs.
    for (const char* name : {"Garage", "../race", "", "race_track_lake"}) {
        Status status = engine_.scenes().request_switch(name);
        EXPECT_FALSE(status.ok()) << name;
        EXPECT_THAT(status.message(), ::testing::HasSubstr("not in the build list"));
    }
    frame();
    EXPECT_EQ(active_scene().name(), "race");
    EXPECT_FALSE(engine_.scenes().load_now("nowhere").ok());
    EXPECT_EQ(active_scene().name(), "race");
}

TEST_F(SceneManagerTest, SceneThatFailsToBuildIsNotEntered) {
    source_->add_scene("broken", nullptr);
    struct FailingSource : SceneSource {
        Status build_scene(std::string_view, Scene&) override {
            return Status::failure("scenes/broken.json:3: unknown component type \"Foo\"");
        }
        Status build_template(std::string_view, Scene&) override { return Status::failure("none"); }
    };
    engine_.scenes().set_source(std::make_unique<FailingSource>());
    // "menu" is still in the build list, so the request succeeds. The failure appears only when
    // the frame ends and the scene is built, so it is reported through the log.
    ASSERT_TRUE(engine_.scenes().request_switch("menu").ok());
    frame();
    EXPECT_EQ(active_scene().name(), "race");
    EXPECT_TRUE(log_.sink().contains(
        "scene \"menu\" was not loaded: scenes/broken.json:3: unknown component type \"Foo\""));
}

TEST_F(SceneManagerTest, SurvivingObjectMovesIntoTheNextSceneAndOthersEnd) {
    SceneObject& controller = active_scene().create_object("ads");
    controller.add_child("banner");
    // Naming the child is enough to keep its whole tree: the checks below look at the root "ads",
    // which ends up in the persistent scene.
    engine_.scenes().keep_across_switches(*controller.find_child("banner"));
    // Handles are used because they test false once their object is gone, where a plain reference
    // to the car would dangle after the switch.
    Handle<SceneObject> kept(controller);
    Handle<SceneObject> car(active_scene().find("car"));

    ASSERT_TRUE(engine_.scenes().request_switch("menu").ok());
    frame();
    EXPECT_FALSE(car);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->active_in_hierarchy());
    EXPECT_EQ(&kept->scene(), &engine_.scenes().persistent());
    EXPECT_EQ(engine_.scenes().find_with_tag("Player"), nullptr);
}

// Keeps its own object across switches as soon as it is created, as the long-lived handlers do.
class KeepsItself : public Component {
  protected:
    void on_create() override { engine().scenes().keep_across_switches(object()); }
};

// The handler is created before "title" and leaves the scene while the scene goes live. The object
// that follows it must not be passed over, so its component still has to start.
TEST_F(SceneManagerTest, ObjectKeptWhileItsSceneGoesLiveLeavesTheObjectsAfterItRunning) {
    add_scene("hub", [](Scene& scene) {
        scene.create_object("handler").add_component<KeepsItself>();
        scene.create_object("title").add_component<Arrival>();
    });
    ASSERT_TRUE(engine_.scenes().load_now("hub").ok());
    frame();
    ASSERT_NE(active_scene().find("title"), nullptr);
    EXPECT_TRUE(active_scene().find("title")->get_component<Arrival>()->started());
    EXPECT_EQ(active_scene().find("handler"), nullptr);
    EXPECT_NE(engine_.scenes().persistent().find("handler"), nullptr);
}

TEST_F(SceneManagerTest, FindWithTagSeesOnlyObjectsActiveInTheHierarchyAndExactTags) {
    SceneObject& car = *active_scene().find("car");
    auto& hidden_parent = active_scene().create_object("garage");
    hidden_parent.add_child("spare").set_tag("Champion");
    // Only the parent is switched off. The child is hidden through it, and turning the parent on
    // again is enough to make "Champion" findable.
    hidden_parent.set_active(false);

    EXPECT_EQ(engine_.scenes().find_with_tag("Player"), &car);
    // "Play" is the beginning of "Player", so a match on part of the tag would show up here.
    EXPECT_EQ(engine_.scenes().find_with_tag("Play"), nullptr);
    EXPECT_EQ(engine_.scenes().find_with_tag("Champion"), nullptr);
    hidden_parent.set_active(true);
    EXPECT_NE(engine_.scenes().find_with_tag("Champion"), nullptr);
    car.set_active(false);
    EXPECT_EQ(engine_.scenes().find_with_tag("Player"), nullptr);
}

TEST_F(SceneManagerTest, FindComponentSkipsDestroyedOnesAndLooksInKeptObjects) {
    Exit* exit = active_scene().find("exit")->get_component<Exit>();
    EXPECT_EQ(engine_.scenes().find_component<Exit>(), exit);
    exit->object().destroy();
    // No frame has run since destroy(), so the lookup has to leave out a component as soon as its
    // object is marked for its end.
    EXPECT_EQ(engine_.scenes().find_component<Exit>(), nullptr);

    auto& kept = active_scene().create_object("kept");
    Exit& kept_exit = kept.add_component<Exit>();
    // Being inactive hides an object from find_with_tag() but not from find_component(), which
    // also has to search the persistent scene to reach this one.
    kept.set_active(false);
    engine_.scenes().keep_across_switches(kept);
    EXPECT_EQ(engine_.scenes().find_component<Exit>(), &kept_exit);
}

TEST_F(SceneManagerTest, TemplateIsCreatedByNameIntoTheActiveSceneOrYieldsNone) {
    source_->add_template("AdsController", [](Scene& staging) {
        staging.create_object("AdsController").add_child("LoadingScreen");
    });
    Handle<SceneObject> created = engine_.scenes().instantiate("AdsController");
    ASSERT_TRUE(created);
    EXPECT_EQ(&created->scene(), &active_scene());
    EXPECT_NE(created->find_child("LoadingScreen"), nullptr);

    // An unknown template gives an empty handle and a log line, so the caller has to test the
    // handle before using it.
    EXPECT_FALSE(engine_.scenes().instantiate("NoSuchTemplate"));
    EXPECT_TRUE(log_.sink().contains(
        "template \"NoSuchTemplate\" cannot be created: no template named \"NoSuchTemplate\""));
}

TEST_F(SceneManagerTest, ReparentingRefusesCyclesAndKeepsTheLocalTransform) {
    SceneObject& a = active_scene().create_object("a");
    SceneObject& b = a.add_child("b");
    b.local().position = {1, 2, 3};
    // b is already below a, so hanging a under b would close a loop. The call returns false.
    EXPECT_FALSE(a.set_parent(&b));
    // Without a parent b becomes a root of the same scene: its path shrinks to "b", and its local
    // position stays {1, 2, 3}.
    EXPECT_TRUE(b.set_parent(nullptr));
    EXPECT_EQ(active_scene().find("b"), &b);
    EXPECT_EQ(b.local().position, glm::vec3(1, 2, 3));
    EXPECT_EQ(b.path(), "b");
}

}  // namespace
}  // namespace lakerace
