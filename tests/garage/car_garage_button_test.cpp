/*
 * Checks the garage's carousel: which car object is active after an arrow press, what the press
 * writes to the session, and how the saved score is shown. Cars are counted from 0, so index 3 is
 * the fourth car. A press changes the shown car, car_on_show, chosen_car and that car's
 * lock_refresh flag at once, so the checks can read them before any frame runs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>

#include "garage/car_garage_button.h"
#include "garage_fixture.h"

namespace lakerace {
namespace {

using CarGarageButtonTest = testing::GarageFixture;

std::array<bool, 4> refresh_flags(GameSession& session) {
    return {session.lock_refresh(0), session.lock_refresh(1), session.lock_refresh(2),
            session.lock_refresh(3)};
}

// The one flag a press raised, as a car index, or -1.
int flag_raised_by(const std::array<bool, 4>& before, const std::array<bool, 4>& after) {
    // A flag that was up already is not counted, and two new ones give -1 just as none does, so a
    // press that raises too much cannot pass for a correct one.
    int raised = -1;
    for (int i = 0; i < 4; ++i) {
        if (!before[i] && after[i]) {
            if (raised != -1)
                return -1;
            raised = i;
        }
    }
    return raised;
}

TEST_F(CarGarageButtonTest, RightArrowStepsThroughTheFourCarsAndWrapsToTheFirst) {
    open_garage();
    for (int expected : {1, 2, 3, 0}) {
        SCOPED_TRACE(expected);
        auto before = refresh_flags(session());
        press_right();
        EXPECT_EQ(flag_raised_by(before, refresh_flags(session())), expected);
        EXPECT_EQ(car_shown(), expected);
        EXPECT_EQ(session().car_on_show, expected);
        EXPECT_EQ(session().chosen_car, expected);
        frame();
    }
}

TEST_F(CarGarageButtonTest, LeftArrowFromTheFirstCarShowsTheFourth) {
    open_garage();
    press_left();
    EXPECT_EQ(car_shown(), 3);
    EXPECT_TRUE(session().lock_refresh(3));
    EXPECT_EQ(session().chosen_car, 3);
}

TEST_F(CarGarageButtonTest, EveryVisitStartsOnTheFirstCar) {
    open_garage();
    press_right();
    press_right();
    frame();
    ASSERT_EQ(session().chosen_car, 2);

    // Loading the scene again is a new visit; the third car chosen before must not carry over.
    open_garage();
    EXPECT_EQ(session().car_on_show, 0);
    EXPECT_EQ(session().chosen_car, 0);
    EXPECT_EQ(car_shown(), 0);
    press_right();
    EXPECT_EQ(car_shown(), 1);
}

TEST_F(CarGarageButtonTest, ScoreShowsAsAWholeNumberWithoutSeparators) {
    struct Case {
        bool stored;
        float score;
        const char* shown;
    };
    // Halves round away from zero, so 12.5 shows 13 and -2.5 shows -3, and -0.4 shows 0 without a
    // minus sign. Plain {:.0f} formatting would give 12, -2 and -0.
    const Case cases[] = {
        {false, 0.0f, "0"}, {true, 12.4f, "12"}, {true, 12.5f, "13"}, {true, 1234567.0f, "1234567"},
        {true, -0.4f, "0"}, {true, -2.5f, "-3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        prefs_ = std::make_shared<MemoryPrefsStore>();
        engine_.services().provide<PrefsStore>(prefs_);
        if (c.stored)
            prefs_->set_float(prefs_key::kScore, c.score);
        open_garage();
        EXPECT_EQ(score_->text, c.shown);
        // Only the label is rounded; the field keeps the stored value.
        EXPECT_EQ(carousel_->userscore, c.score);
    }
}

TEST_F(CarGarageButtonTest, TheCarouselHoldsTheCarsItListsAndWrapsAfterTheLast) {
    // The fixture reads this while building the scene, so it must be set before the garage opens.
    cars_listed_ = 3;
    open_garage();
    press_left();
    EXPECT_EQ(session().chosen_car, 2) << "left of the first is the last listed";
    for (int expected : {0, 1, 2, 0}) {
        press_right();
        EXPECT_EQ(session().chosen_car, expected);
    }
    EXPECT_EQ(log_.sink().lines().size(), 0u);
}

TEST_F(CarGarageButtonTest, WithoutAScoreLabelTheCarouselStillStepsAndSaysSoOnce) {
    leave_empty_ = "UserScore";
    open_garage();
    press_right();
    frames(3);
    EXPECT_EQ(car_shown(), 1);
    EXPECT_EQ(log_.sink().count("CarGarageButton on \"Carousel\": UserScore is not set"), 1u);
}

}  // namespace
}  // namespace lakerace
