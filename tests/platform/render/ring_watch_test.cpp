// Where the world renderer bursts sparkles: a ring picked up (removed or switched off) while its
// scene lives, never the rings of a scene that went away.
#include "platform/render/ring_watch.h"

#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/render/burst_on_remove.h"
#include "platform/render/mesh_renderer.h"
#include "support/engine_fixture.h"

namespace lakerace {
namespace {

// GoogleTest builds a new fixture for each test, so `watch_` starts without rings remembered from
// another test.
class RingWatchTest : public testing::EngineFixture {
  protected:
    RingWatchTest() {
        add_scene("race", [](Scene& scene) {
            SceneObject& rings = scene.create_object("Rings");
            // The x position also picks the name: 10 gives Ring 1 and 20 gives Ring 2, which is
            // how the tests tell from a burst's x which ring it came from.
            for (float x : {10.0f, 20.0f}) {
                SceneObject& ring = rings.add_child(x < 15.0f ? "Ring 1" : "Ring 2");
                ring.local().position = {x, 1.6f, 0.0f};
                SceneObject& model = ring.add_child("Model");
                model.add_component<MeshRenderer>().model.path = "assets/models/ring.glb";
                model.add_component<BurstOnRemove>();
            }
            // Unmarked, it bursts nothing, even with a ring's model.
            rings.add_child("Tree").add_component<MeshRenderer>().model.path =
                "assets/models/ring.glb";
        });
        add_scene("menu", [](Scene& scene) { scene.create_object("Title"); });
    }

    // Dereferences the lookups unchecked, so call it only while "Rings" and the named ring are in
    // the active scene.
    SceneObject& ring(const char* name) { return *active_scene().find("Rings")->find_child(name); }

    RingWatch watch_;
};

TEST_F(RingWatchTest, ARingRemovedOrSwitchedOffBurstsWhereItStood) {
    ASSERT_TRUE(engine_.scenes().load_now("race").ok());
    frame();
    // The first call lets the watch see the rings; later calls report what has gone since.
    EXPECT_TRUE(watch_.collected(engine_.scenes()).empty());
    EXPECT_TRUE(watch_.collected(engine_.scenes()).empty()) << "rings still there burst nothing";

    ring("Ring 1").destroy();
    frame();
    std::vector<glm::vec3> bursts = watch_.collected(engine_.scenes());
    ASSERT_EQ(bursts.size(), 1u);
    // The marker sits on the Model child, which has no offset of its own, so the burst must carry
    // the position inherited from the ring.
    EXPECT_FLOAT_EQ(bursts[0].x, 10.0f);
    EXPECT_FLOAT_EQ(bursts[0].y, 1.6f);
    EXPECT_TRUE(watch_.collected(engine_.scenes()).empty()) << "one burst per ring";

    // Tree and ring go in the same frame, so a single burst at x = 20 shows that the tree was
    // passed over.
    active_scene().find("Rings")->find_child("Tree")->destroy();
    ring("Ring 2").set_active(false);
    frame();
    bursts = watch_.collected(engine_.scenes());
    ASSERT_EQ(bursts.size(), 1u) << "the tree is no ring";
    EXPECT_FLOAT_EQ(bursts[0].x, 20.0f);
}

TEST_F(RingWatchTest, RingsOfASceneThatWentAwayBurstNothing) {
    ASSERT_TRUE(engine_.scenes().load_now("race").ok());
    frame();
    // The result is dropped on purpose: the watch must have seen the race's rings, or the check
    // after the scene change would pass without proving anything.
    watch_.collected(engine_.scenes());
    ASSERT_TRUE(engine_.scenes().load_now("menu").ok());
    frame();
    EXPECT_TRUE(watch_.collected(engine_.scenes()).empty());
}

}  // namespace
}  // namespace lakerace
