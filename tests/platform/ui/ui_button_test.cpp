// Buttons: a press goes through only while the button is enabled, interactable and active in
// the hierarchy, and runs code listeners before the calls bound in content.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/type_registry.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_types.h"
#include "support/engine_fixture.h"
#include "support/param_name.h"

namespace lakerace {
namespace {

using ::testing::ElementsAre;

// The four flags are set on the button and its parent before the press; goes_through is both what
// press() must return and whether the callbacks may run.
struct PressCase {
    const char* what;
    bool enabled;
    bool interactable;
    bool object_active;
    bool parent_active;
    bool goes_through;
};

// Serves both TEST_P and TEST_F; a TEST_F here has no parameter, so it must not call GetParam().
class UiButtonTest : public testing::EngineFixture,
                     public ::testing::WithParamInterface<PressCase> {
  protected:
    UiButtonTest() {
        register_ui_types(type_registry());
        add_scene("menu", [](Scene& scene) {
            scene.create_object("Panel").add_child("Start").add_component<UiButton>();
            scene.create_object("Target").add_component<UiButton>();
        });
        // ASSERT_* can't be used in a constructor, so a failed load is reported with EXPECT_TRUE.
        EXPECT_TRUE(engine_.scenes().load_now("menu").ok());
        frame();
        button_ = active_scene().find("Panel/Start")->get_component<UiButton>();
        target_ = active_scene().find("Target")->get_component<UiButton>();
        // Both buttons write to the same list, so it keeps the order across them; "bound target"
        // appears only when a press reaches the target.
        button_->add_press_listener([this] { calls_.push_back("listener"); });
        target_->add_press_listener([this] { calls_.push_back("bound target"); });
    }

    // Makes a press of `from` call "Press" by name on the UiButton of the object that owns `to`.
    void bind(UiButton& from, UiButton& to) {
        from.on_click.add_binding({Handle<SceneObject>(to.object()), "UiButton", "Press", {}});
    }

    UiButton* button_ = nullptr;
    UiButton* target_ = nullptr;
    std::vector<std::string> calls_;
};

TEST_P(UiButtonTest, PressGoesThroughOnlyWhenTheButtonAcceptsIt) {
    const PressCase& c = GetParam();
    bind(*button_, *target_);
    button_->set_enabled(c.enabled);
    button_->interactable = c.interactable;
    button_->object().set_active(c.object_active);
    button_->object().parent()->set_active(c.parent_active);

    EXPECT_EQ(button_->press(), c.goes_through);
    if (c.goes_through) {
        EXPECT_THAT(calls_, ElementsAre("listener", "bound target"));
    } else {
        EXPECT_TRUE(calls_.empty());
    }
}

// Each refused case clears a single flag, so a failure points to one condition. In "parent hidden"
// the object's own flag stays true, and the press is refused because of its parent alone.
INSTANTIATE_TEST_SUITE_P(
    Flags, UiButtonTest,
    ::testing::Values(PressCase{"all set", true, true, true, true, true},
                      PressCase{"disabled", false, true, true, true, false},
                      PressCase{"not interactable", true, false, true, true, false},
                      PressCase{"object hidden", true, true, false, true, false},
                      PressCase{"parent hidden", true, true, true, false, false}),
    testing::NameByWhat());

TEST_F(UiButtonTest, ContentCanSwitchAButtonOffByName) {
    ASSERT_TRUE(type_registry().invoke(*button_, "SetInteractable", false).ok());
    EXPECT_FALSE(button_->press());
    // Made interactable again first, so that the next refusal can come only from SetEnabled.
    ASSERT_TRUE(type_registry().invoke(*button_, "SetInteractable", true).ok());
    ASSERT_TRUE(type_registry().invoke(*button_, "SetEnabled", false).ok());
    EXPECT_FALSE(button_->press());
    EXPECT_FALSE(button_->enabled());
    EXPECT_TRUE(calls_.empty());
}

TEST_F(UiButtonTest, APressThatComesBackToTheSameButtonIsRefusedNotRecursed) {
    bind(*button_, *target_);
    // Closes a loop: the button's listener runs, its binding presses the target, and the target's
    // binding presses the button, which is still inside its press and refuses. Each listener
    // therefore runs once.
    bind(*target_, *button_);
    EXPECT_TRUE(button_->press());
    EXPECT_THAT(calls_, ElementsAre("listener", "bound target"));
    EXPECT_TRUE(log_.sink().contains(
        "UiButton on \"Panel/Start\": a press from inside its own press was ignored"));
    // Emptied so that the count below covers the second press alone.
    calls_.clear();
    EXPECT_TRUE(button_->press()) << "the button works again once its press is over";
    EXPECT_EQ(calls_.size(), 2u);
}

}  // namespace
}  // namespace lakerace
