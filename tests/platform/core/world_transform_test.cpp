// World transforms are kept between queries: every way of moving an object, or one above it,
// must show in what is asked for next, and in the world version the physics watches.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "support/engine_fixture.h"

namespace lakerace {
namespace {

// A three-deep chain, each a little turned and moved, and a spare root to hang things under.
class WorldTransformTest : public testing::EngineFixture {
  protected:
    // The builder runs inside load_now, so the four pointers are null until then. The root's turn
    // and the middle's scale make a wrong order of multiplication show: the leaf's local (1, 0, 0)
    // is (2, 0.5, 4) in the root's space, doubled first and then moved.
    WorldTransformTest() {
        add_scene("yard", [this](Scene& scene) {
            root_ = &scene.create_object("root");
            middle_ = &root_->add_child("middle");
            leaf_ = &middle_->add_child("leaf");
            spare_ = &scene.create_object("spare");
            root_->local().position = {1.0f, 2.0f, 3.0f};
            root_->local().rotation = axis_rotation(Axis::kY, 30.0f);
            middle_->local().position = {0.0f, 0.5f, 4.0f};
            middle_->local().scale = glm::vec3(2.0f);
            leaf_->local().position = {1.0f, 0.0f, 0.0f};
            leaf_->local().rotation = axis_rotation(Axis::kX, 10.0f);
            spare_->local().position = {-5.0f, 0.0f, 0.0f};
        });
        EXPECT_TRUE(engine_.scenes().load_now("yard").ok());
    }

    // The leaf's world worked out afresh from the locals up its chain.
    static glm::mat4 chain_matrix(const SceneObject& object) {
        // The parent's matrix goes on the left, so the object's own local is applied first. The
        // recursion ends at an object without a parent, whose local is its world.
        glm::mat4 local = object.local().matrix();
        return object.parent() ? chain_matrix(*object.parent()) * local : local;
    }
    // Multiplies the rotations themselves instead of taking them out of the matrix, so the
    // middle's scale of 2 does not come into it.
    static glm::quat chain_rotation(const SceneObject& object) {
        glm::quat local = object.local().rotation;
        return object.parent() ? chain_rotation(*object.parent()) * local : local;
    }

    SceneObject* root_ = nullptr;
    SceneObject* middle_ = nullptr;
    SceneObject* leaf_ = nullptr;
    SceneObject* spare_ = nullptr;
};

TEST_F(WorldTransformTest, AskingAgainWithoutAMoveKeepsTheVersion) {
    const uint64_t version = leaf_->world_version();
    leaf_->world_matrix();
    // The const reference picks the local() that cannot be written through. Reading a position
    // that way must not count as a move.
    const SceneObject& still = *leaf_;
    EXPECT_EQ(still.local().position, glm::vec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(leaf_->world_version(), version);
}

// One way of moving something in the chain. The name becomes part of the test's name, so it must
// be unique and made of letters and digits.
struct MoveCase {
    const char* name;
    std::function<void(SceneObject& root, SceneObject& middle, SceneObject& leaf,
                       SceneObject& spare)>
        move;
};

class WorldTransformMoveTest : public WorldTransformTest,
                               public ::testing::WithParamInterface<MoveCase> {};

TEST_P(WorldTransformMoveTest, TheLeafsWorldFollowsAfterItWasAskedFor) {
    // The leaf is asked for its version, matrix and rotation before the move, so that there are
    // kept answers which could go stale. Without these calls the test would pass even if a move
    // failed to renew them.
    const uint64_t version = leaf_->world_version();
    const glm::mat4 before = leaf_->world_matrix();
    leaf_->world_rotation();
    GetParam().move(*root_, *middle_, *leaf_, *spare_);
    EXPECT_NE(leaf_->world_version(), version);
    EXPECT_NE(leaf_->world_matrix(), before);
    // Compared exactly, with no tolerance, so chain_matrix has to multiply in the same order as
    // the engine does.
    EXPECT_EQ(leaf_->world_matrix(), chain_matrix(*leaf_));
    EXPECT_EQ(leaf_->world_rotation(), chain_rotation(*leaf_));
    EXPECT_EQ(leaf_->world_position(), glm::vec3(chain_matrix(*leaf_)[3]));
}

INSTANTIATE_TEST_SUITE_P(
    Moves, WorldTransformMoveTest,
    ::testing::Values(
        MoveCase{"RootWrittenThroughLocal", [](SceneObject& root, SceneObject&, SceneObject&,
                                               SceneObject&) { root.local().position.x += 1.0f; }},
        MoveCase{"MiddlePlacedInTheWorld",
                 [](SceneObject&, SceneObject& middle, SceneObject&, SceneObject&) {
                     // The check works from the locals, so a position given in world terms must
                     // also arrive in the middle's local, seen from the turned root.
                     middle.set_world_position({7.0f, 0.0f, 1.0f});
                 }},
        MoveCase{"MiddleTurnedInTheWorld",
                 [](SceneObject&, SceneObject& middle, SceneObject&, SceneObject&) {
                     middle.set_world_rotation(axis_rotation(Axis::kZ, 45.0f));
                 }},
        MoveCase{"RootRotated", [](SceneObject& root, SceneObject&, SceneObject&,
                                   SceneObject&) { root.rotate(Axis::kY, 90.0f); }},
        MoveCase{"LeafScaled", [](SceneObject&, SceneObject&, SceneObject& leaf,
                                  SceneObject&) { leaf.local().scale = glm::vec3(3.0f); }},
        MoveCase{"MiddleHungUnderAnotherRoot",
                 [](SceneObject&, SceneObject& middle, SceneObject&, SceneObject& spare) {
                     // Neither the leaf nor its own local is touched; what changes is that its
                     // chain now ends at spare instead of root.
                     middle.set_parent(&spare);
                 }},
        MoveCase{"RootMovedAfterTheMiddleWasMoved",
                 [](SceneObject& root, SceneObject& middle, SceneObject& leaf, SceneObject&) {
                     middle.local().position.z = 1.0f;
                     // Asking here brings the chain up to date between the two moves, so the
                     // root's move has to reach a leaf that was already renewed once.
                     leaf.world_version();
                     root.local().position.y = -4.0f;
                 }}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

}  // namespace
}  // namespace lakerace
