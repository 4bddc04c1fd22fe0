/*
 * Tests the helper a component uses to read references that the scene should have filled. A gap
 * gives the caller null or false instead of a crash and leaves one warning in the log, however
 * many frames repeat the same check. The fixture builds a Signpost and a Board, the tests fill or
 * break the references, and lines() then compares the whole log with the warnings expected.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/config_check.h"
#include "platform/core/type_registry.h"
#include "support/engine_fixture.h"

namespace lakerace {
namespace {

// A component with a reference and a list the scene is meant to fill.
class Signpost : public Component {
  public:
    Handle<SceneObject> arrow;
    std::vector<Handle<SceneObject>> boards;
    // Built from the component that owns it, which is how a warning can name the type and the
    // object's path without being told.
    ConfigCheck config{*this};
};

class ConfigCheckTest : public testing::EngineFixture {
  protected:
    ConfigCheckTest() {
        type_registry().add<Signpost>("Signpost");
        // The pointers are set when the scene is built, so they are valid only after load_now
        // below has returned.
        add_scene("track", [this](Scene& scene) {
            SceneObject& root = scene.create_object("Track");
            signpost_ = &root.add_child("Sign").add_component<Signpost>();
            board_ = &root.add_child("Board");
        });
        // EXPECT and not ASSERT, because a fatal assertion returns from its function, which a
        // constructor does not allow.
        EXPECT_TRUE(engine_.scenes().load_now("track").ok());
    }

    // Returns the complete log, not just lines from the checks, so an unexpected message of any
    // kind fails the comparison. A line that is not a warning fails here already.
    std::vector<std::string> lines() {
        std::vector<std::string> texts;
        for (const LogLine& line : log_.sink().lines()) {
            EXPECT_EQ(line.level, LogLevel::kWarning) << line.text;
            texts.push_back(line.text);
        }
        return texts;
    }

    Signpost* signpost_ = nullptr;
    SceneObject* board_ = nullptr;
};

TEST_F(ConfigCheckTest, EachGapIsReportedOnceNamingTheComponentObjectAndField) {
    // Two elements, of which the second is empty. That separates an element that is not set (index
    // 1) from an index beyond the list (index 4).
    signpost_->boards = {Handle<SceneObject>(board_), Handle<SceneObject>()};
    ConfigCheck& check = signpost_->config;
    // Three rounds with four failing calls each make twelve failures, yet only four lines are
    // expected below.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(check.object(signpost_->arrow, "arrow"), nullptr);
        EXPECT_EQ(check.element(signpost_->boards, 0, "boards"), board_);
        EXPECT_EQ(check.element(signpost_->boards, 1, "boards"), nullptr);
        EXPECT_FALSE(check.set_element_active(signpost_->boards, 4, "boards", false));
        // Board exists but carries no Signpost. This gap is worded differently from a missing
        // reference and also names the object that was looked at.
        EXPECT_EQ(check.component_on<Signpost>(*board_, "boards[0]"), nullptr);
    }
    EXPECT_THAT(lines(), ::testing::ElementsAre(
                             "Signpost on \"Track/Sign\": arrow is not set",
                             "Signpost on \"Track/Sign\": boards[1] is not set",
                             "Signpost on \"Track/Sign\": boards has no element 4 (it holds 2)",
                             "Signpost on \"Track/Sign\": boards[0] (\"Track/Board\") has no "
                             "Signpost"));
}

TEST_F(ConfigCheckTest, AReferenceToADestroyedObjectIsAGapAndShowingAPresentOneWorks) {
    signpost_->arrow = board_;
    EXPECT_TRUE(signpost_->config.set_active(signpost_->arrow, "arrow", false));
    EXPECT_FALSE(board_->active_self());

    // A handle reads empty once its object is destroyed, so the same field that worked above now
    // counts as not set. The successful call before it must not have logged anything.
    board_->destroy();
    EXPECT_FALSE(signpost_->config.set_active(signpost_->arrow, "arrow", true));
    EXPECT_THAT(lines(), ::testing::ElementsAre("Signpost on \"Track/Sign\": arrow is not set"));
}

}  // namespace
}  // namespace lakerace
