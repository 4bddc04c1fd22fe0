/*
 * Shows a hidden sign carrying a text label, a backdrop image and a PopIn, then samples size and
 * colours at set moments of game time. The scene builder fills the raw pointers that the tests
 * read, so a test loads "race" before touching them.
 */
#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/ui/pop_in.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"
#include "support/engine_fixture.h"

namespace lakerace {
namespace {

class PopInTest : public testing::EngineFixture {
  protected:
    PopInTest() {
        add_scene("race", [this](Scene& scene) {
            sign_ = &scene.create_object("Sign");
            label_ = &sign_->add_component<TextLabel>();
            label_->font_size = 100;
            label_->color = {1.0f, 0.8f, 0.2f, 0.5f};
            backdrop_ = &sign_->add_component<UiImage>();
            backdrop_->color = {0.0f, 0.1f, 0.1f, 0.6f};
            PopIn& pop = sign_->add_component<PopIn>();
            pop.seconds = 2.0f;
            pop.startScale = 2.0f;
            sign_->set_active(false);
        });
    }
    SceneObject* sign_ = nullptr;
    TextLabel* label_ = nullptr;
    UiImage* backdrop_ = nullptr;
};

TEST_F(PopInTest, TheSignShrinksToItsSizeThenFadesOutWithItsBackdropByItsEnd) {
    ASSERT_TRUE(engine_.scenes().load_now("race").ok());
    frame();
    double shown_at = engine_.time().game_time();
    sign_->set_active(true);
    frame();
    // The start is 2.0 times 100, so 200; the bound of 180 leaves room for one frame of shrinking.
    EXPECT_GT(label_->font_size, 180) << "arrives near twice its size";
    EXPECT_FLOAT_EQ(label_->color[3], 0.5f);

    struct Moment {
        double age;
        int size;
        float opacity;
    };
    // Fades over the last 0.8 s of 2 s; the colour keeps its own opacity as the full one.
    for (const Moment& m :
         {Moment{0.5, 100, 0.5f}, Moment{1.6, 100, 0.25f}, Moment{2.1, 100, 0.0f}}) {
        // Runs only the time left until this age, so frames already run don't push the later
        // samples back.
        run_for(shown_at + m.age - engine_.time().game_time());
        SCOPED_TRACE(m.age);
        EXPECT_EQ(label_->font_size, m.size);
        EXPECT_NEAR(label_->color[3], m.opacity, 0.03f);
        EXPECT_FLOAT_EQ(label_->color[0], 1.0f);
        // Both parts fade by the same fraction of their own opacity: at 1.6 s half the fade is
        // over, so 0.25 / 0.5 * 0.6 gives 0.3.
        EXPECT_NEAR(backdrop_->color[3], m.opacity / 0.5f * 0.6f, 0.04f);
        EXPECT_FLOAT_EQ(backdrop_->color[1], 0.1f);
    }
}

TEST_F(PopInTest, ShowingTheSignAgainStartsFromItsOwnSizeAndColour) {
    ASSERT_TRUE(engine_.scenes().load_now("race").ok());
    frame();
    for (int shown = 0; shown < 2; ++shown) {
        sign_->set_active(true);
        frame();
        SCOPED_TRACE(shown);
        EXPECT_LE(label_->font_size, 200) << "no larger than twice its own size";
        EXPECT_GT(label_->font_size, 180);
        EXPECT_FLOAT_EQ(label_->color[3], 0.5f);
        // Switched off half-way through its fade.
        run_for(1.6);
        // The label is at about half its opacity here, so the second pass would miss 0.5 if it
        // started from the faded colour.
        sign_->set_active(false);
        frame();
    }
}

}  // namespace
}  // namespace lakerace
