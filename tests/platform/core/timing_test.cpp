/*
 * Steps an engine through frames and checks when delayed work runs on two clocks: game time, which
 * follows the time scale and stops while the screen is covered, and real time, which goes on. The
 * fixture loads a scene with one component that records when its scheduled step ran and one whose
 * sequence leaves marks between waits. Tests then pause, cover, switch scenes, or hide and destroy
 * objects, run more frames and compare the records. The fixture's two pointers are good only while
 * that first scene and its objects live.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "support/engine_fixture.h"

namespace lakerace {
namespace {

// Counts the runs of its scheduled step and notes the game time of each.
class Stepper : public Component {
  public:
    std::vector<double> ran_at;
    void Ring() { ran_at.push_back(engine().time().game_time()); }
    // Left out of the registration in the fixture, so it gives a valid method pointer with no name
    // to schedule it under.
    void Unlisted() {}
};

// Runs a sequence that marks each of its steps.
class Countdown : public Component {
  public:
    std::vector<std::string> marks;
    // Read once, when the sequence reaches its first wait. That happens inside begin(), so set it
    // before calling begin().
    WaitClock clock = WaitClock::kGame;

    void begin() { start_sequence(run()); }

  private:
    Sequence run() {
        marks.push_back("begin");
        co_await (clock == WaitClock::kGame ? wait_game(2.0) : wait_real(2.0));
        marks.push_back("after 2 s");
        co_await next_frame();
        marks.push_back("next frame");
    }
};

class TimingTest : public testing::EngineFixture {
  protected:
    TimingTest() {
        type_registry().add<Stepper>("Stepper").operation("Ring", &Stepper::Ring);
        // The pointers are filled in when this builder runs, during load_now below; they are null
        // until then.
        add_scene("track", [this](Scene& scene) {
            stepper_ = &scene.create_object("bell").add_component<Stepper>();
            countdown_ = &scene.create_object("lights").add_component<Countdown>();
        });
        add_scene("menu", {});
        EXPECT_TRUE(engine_.scenes().load_now("track").ok());
        frame();
    }

    Stepper* stepper_ = nullptr;
    Countdown* countdown_ = nullptr;
};

TEST_F(TimingTest, GameDeltaFollowsTheTimeScaleWhichSurvivesSceneSwitches) {
    EXPECT_DOUBLE_EQ(engine_.time().time_scale(), 1.0);
    frame(0.02);
    EXPECT_DOUBLE_EQ(engine_.time().game_delta(), 0.02);
    engine_.time().set_time_scale(0.0);
    frame(0.02);
    EXPECT_DOUBLE_EQ(engine_.time().game_delta(), 0.0);
    EXPECT_DOUBLE_EQ(engine_.time().real_delta(), 0.02);

    // The switch is only requested here; the next frame carries it out.
    ASSERT_TRUE(engine_.scenes().request_switch("menu").ok());
    frame();
    EXPECT_EQ(active_scene().name(), "menu");
    EXPECT_DOUBLE_EQ(engine_.time().time_scale(), 0.0);
}

TEST_F(TimingTest, ScheduledStepStandsStillWhilePausedAndRunsTheRestOfItsDelayAfterResume) {
    // Of the 5 s delay, 3 pass before the pause and 2 remain. After the resume, 1.9 s falls just
    // short and 0.2 s more crosses the mark. The 20 s in between would have been plenty if paused
    // time counted.
    stepper_->schedule("Ring", 5.0);
    run_for(3.0);
    engine_.time().set_time_scale(0.0);
    run_for(20.0);
    EXPECT_TRUE(stepper_->ran_at.empty());
    EXPECT_EQ(engine_.scheduler().pending(stepper_, "Ring"), 1u);

    engine_.time().set_time_scale(1.0);
    double resumed_at = engine_.time().game_time();
    run_for(1.9);
    EXPECT_TRUE(stepper_->ran_at.empty());
    run_for(0.2);
    ASSERT_EQ(stepper_->ran_at.size(), 1u);
    // A step can only run on a frame, so it may be off by up to one frame's length.
    EXPECT_NEAR(stepper_->ran_at[0] - resumed_at, 2.0, kFrame);
}

TEST_F(TimingTest, WhileTheScreenIsCoveredGameTimeStandsStillAndTheTimeScaleIsKept) {
    bool covered = false;
    // The lambda refers to the local flag, so changing the flag takes effect in the frames run
    // afterwards.
    engine_.suspend_while([&] { return covered; });
    stepper_->schedule("Ring", 1.0);
    countdown_->clock = WaitClock::kReal;
    countdown_->begin();
    covered = true;
    run_for(5.0);
    EXPECT_TRUE(engine_.time().suspended());
    EXPECT_TRUE(engine_.time().stopped());
    EXPECT_DOUBLE_EQ(engine_.time().game_delta(), 0.0);
    EXPECT_DOUBLE_EQ(engine_.time().time_scale(), 1.0) << "the race's own scale is untouched";
    EXPECT_TRUE(stepper_->ran_at.empty());
    EXPECT_THAT(countdown_->marks, ::testing::Contains("after 2 s")) << "real time goes on";

    covered = false;
    const double uncovered_at = engine_.time().game_time();
    // No frame ran between scheduling and covering, so the whole 1 s delay is still to come.
    run_for(1.1);
    EXPECT_FALSE(engine_.time().stopped());
    ASSERT_EQ(stepper_->ran_at.size(), 1u);
    EXPECT_NEAR(stepper_->ran_at[0] - uncovered_at, 1.0, 2 * kFrame);
}

TEST_F(TimingTest, StepScheduledTwiceRunsTwiceAndStepsOfADestroyedComponentNeverRun) {
    stepper_->schedule("Ring", 1.0);
    stepper_->schedule(&Stepper::Ring, 1.0);  // by the method, under its registered name
    EXPECT_EQ(engine_.scheduler().pending(stepper_, "Ring"), 2u);
    run_for(1.1);
    EXPECT_EQ(stepper_->ran_at.size(), 2u);

    stepper_->schedule("Ring", 1.0);
    // Taken while the component is alive; after destroy() the raw pointer dangles, and only the
    // handle can tell that it is gone.
    Handle<Stepper> gone(stepper_);
    stepper_->object().destroy();
    run_for(2.0);
    EXPECT_FALSE(gone);
    // Counts the steps of all components: the destroyed one's step was dropped, not left waiting.
    EXPECT_EQ(engine_.scheduler().pending(), 0u);
}

TEST_F(TimingTest, SchedulingAnUnknownOperationIsLoggedAndIgnored) {
    stepper_->schedule("Rnig", 0.5);
    EXPECT_EQ(engine_.scheduler().pending(), 0u);
    EXPECT_TRUE(
        log_.sink().contains("Stepper on \"bell\": cannot schedule unknown operation \"Rnig\""));
    stepper_->schedule(&Stepper::Unlisted, 0.5);
    EXPECT_EQ(engine_.scheduler().pending(), 0u);
    EXPECT_TRUE(
        log_.sink().contains("Stepper on \"bell\": cannot schedule a step it does not register"));
}

TEST_F(TimingTest, GameTimeWaitStandsStillWhilePausedAndRealTimeWaitRunsOn) {
    struct Case {
        WaitClock clock;
        bool finished_while_paused;
    };
    for (Case c : {Case{WaitClock::kGame, false}, Case{WaitClock::kReal, true}}) {
        countdown_->marks.clear();
        countdown_->clock = c.clock;
        engine_.time().set_time_scale(0.0);
        countdown_->begin();
        // The sequence runs up to its first wait within begin() itself, before any frame.
        EXPECT_THAT(countdown_->marks, ::testing::ElementsAre("begin"));
        run_for(2.5);
        EXPECT_EQ(countdown_->marks.size() > 1, c.finished_while_paused)
            << "clock " << static_cast<int>(c.clock);
        // The 2.5 s that follow let the game-time case finish its 2 s wait, so no sequence is left
        // running to add marks to the next case.
        engine_.time().set_time_scale(1.0);
        run_for(2.5);
        EXPECT_THAT(countdown_->marks, ::testing::ElementsAre("begin", "after 2 s", "next frame"));
    }
}

TEST_F(TimingTest, SequenceEndsWhenItsComponentIsDeactivatedEvenIfShownAgain) {
    countdown_->begin();
    frame();
    countdown_->object().set_active(false);
    // The count drops within set_active(false), without waiting for a frame.
    EXPECT_EQ(countdown_->sequence_count(), 0u);
    countdown_->object().set_active(true);
    // Long enough for the 2 s wait to have ended, so the missing mark shows that showing the
    // object again does not revive the sequence.
    run_for(3.0);
    EXPECT_THAT(countdown_->marks, ::testing::ElementsAre("begin"));
}

TEST_F(TimingTest, SequenceOnASurvivingObjectContinuesAcrossASwitchAndOthersEnd) {
    countdown_->begin();
    Countdown& survivor = active_scene().create_object("kept").add_component<Countdown>();
    // Must come before the switch, which destroys the objects of the old scene that are not kept.
    engine_.scenes().keep_across_switches(survivor.object());
    frame();
    survivor.begin();
    Handle<Countdown> unloaded(countdown_);

    ASSERT_TRUE(engine_.scenes().request_switch("menu").ok());
    frame();
    EXPECT_FALSE(unloaded);
    run_for(3.0);
    EXPECT_THAT(survivor.marks, ::testing::ElementsAre("begin", "after 2 s", "next frame"));
}

TEST_F(TimingTest, SequenceThatHidesItsOwnObjectEndsCleanly) {
    struct Hider : Component {
        int steps = 0;
        void on_start() override { start_sequence(run()); }
        Sequence run() {
            co_await wait_game(0.5);
            ++steps;
            // Ends this component's sequences while this very one is still executing. It runs on
            // to the next wait and is never resumed, so steps stays at 1 although the test's 2 s
            // would cover both half-second waits.
            object().set_active(false);
            co_await wait_game(0.5);
            ++steps;
        }
    };
    Hider& hider = active_scene().create_object("hider").add_component<Hider>();
    run_for(2.0);
    EXPECT_EQ(hider.steps, 1);
    EXPECT_EQ(hider.sequence_count(), 0u);
}

}  // namespace
}  // namespace lakerace
