/*
 * Checks when a hint about the driving keys is visible and what it says. A one-object scene holds
 * a text label, a backdrop image and the ControlHint that governs both. The tests load that scene,
 * hand the engine a Settings or TouchScreen service, run a frame so the hint can react, and read
 * whether label and backdrop are running. The services are shared objects that the tests go on
 * changing after handing them over.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/scene.h"
#include "platform/core/settings.h"
#include "platform/ui/control_hint.h"
#include "platform/ui/text_label.h"
#include "platform/ui/touch_pad.h"
#include "platform/ui/ui_image.h"
#include "support/engine_fixture.h"

namespace lakerace {
namespace {

class ControlHintTest : public testing::EngineFixture {
  protected:
    ControlHintTest() {
        // The builder runs when the scene is loaded, so the three pointers are null until then;
        // they point at objects the scene owns.
        add_scene("race", [this](Scene& scene) {
            SceneObject& hint = scene.create_object("Hint");
            hint_ = &hint;
            label_ = &hint.add_component<TextLabel>();
            label_->text = "Arrows steer";
            backdrop_ = &hint.add_component<UiImage>();
            hint.add_component<ControlHint>();
        });
    }
    SceneObject* hint_ = nullptr;
    TextLabel* label_ = nullptr;
    UiImage* backdrop_ = nullptr;
};

TEST_F(ControlHintTest, TheHintShowsOnlyWhileTheSettingsAskForHintsAndNamesTheBoundKeys) {
    ASSERT_TRUE(engine_.scenes().load_now("race").ok());
    frame();
    EXPECT_TRUE(label_->is_running()) << "without settings the hint shows";
    EXPECT_EQ(label_->text, "Arrows steer") << "without settings the hint keeps its text";

    auto settings = std::make_shared<Settings>();
    engine_.services().provide<Settings>(settings);
    settings->control_hints = false;
    frame();
    EXPECT_FALSE(label_->is_running());
    EXPECT_FALSE(backdrop_->is_running()) << "no empty backdrop is left";
    settings->control_hints = true;
    frame();
    EXPECT_TRUE(label_->is_running());
    EXPECT_TRUE(backdrop_->is_running());
    EXPECT_EQ(label_->text, "Left/Right steer, Up drives, Space brakes");
    // The settings are edited in place and not provided again, so the hint has to read them anew.
    settings->keys.steer_left = "A";
    settings->keys.brake = "Left Shift";
    frame();
    EXPECT_EQ(label_->text, "A/Right steer, Up drives, Left Shift brakes")
        << "it follows a new key";

    // Shown again with the hints off (the race's controls appear after its intro), it stays
    // hidden from the first frame.
    hint_->set_active(false);
    settings->control_hints = false;
    // No frame runs after this, so the hint must hide itself while being activated.
    hint_->set_active(true);
    EXPECT_FALSE(label_->is_running());
}

TEST_F(ControlHintTest, OnceThePlayerTouchesTheScreenTheKeyHintGoes) {
    ASSERT_TRUE(engine_.scenes().load_now("race").ok());
    // Default settings leave hints on, so only the touch can hide this one.
    engine_.services().provide<Settings>(std::make_shared<Settings>());
    auto screen = std::make_shared<TouchScreen>();
    engine_.services().provide<TouchScreen>(screen);
    frame();
    EXPECT_TRUE(label_->is_running());
    screen->touched = true;
    frame();
    EXPECT_FALSE(label_->is_running());
    EXPECT_FALSE(backdrop_->is_running());
}

}  // namespace
}  // namespace lakerace
