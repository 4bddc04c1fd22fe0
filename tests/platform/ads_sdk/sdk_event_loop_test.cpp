/*
 * Schedules small tasks on an SdkEventLoop and checks which of them ran, in what order and on
 * which thread. Each task leaves a number in Marks, and the test compares the numbers once
 * advance() or pump() has returned, so no test sleeps. A loop with its own thread runs tasks there
 * while advance() waits for them; a pumped loop runs them inside the call, on the caller's thread.
 * Delays are in seconds, counted from the moment of scheduling.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/ads_sdk/simulated/sdk_event_loop.h"
#include "platform/core/log.h"

namespace lakerace {
namespace {

using ::testing::ElementsAre;

// Collects task marks from the loop's thread.
struct Marks {
    void add(int mark) {
        std::lock_guard lock(mutex);
        marks.push_back(mark);
        threads.push_back(std::this_thread::get_id());
    }
    // Hands out a copy made under the lock, so a test can compare it while the loop's thread may
    // still add.
    std::vector<int> taken() {
        std::lock_guard lock(mutex);
        return marks;
    }
    std::mutex mutex;
    std::vector<int> marks;
    // Runs parallel to marks: entry i is the thread that added marks[i].
    std::vector<std::thread::id> threads;
};

TEST(SdkEventLoopTest, RunsTasksOnItsOwnThreadInDueOrderWithTiesInSchedulingOrder) {
    Marks marks;
    // Declared after marks, so the loop is destroyed first and no task can reach a dead Marks
    // through its reference.
    SdkEventLoop loop(/*manual_clock=*/true);
    loop.schedule(1.0, [&] { marks.add(3); });
    loop.schedule(0.5, [&] { marks.add(1); });
    loop.schedule(0.5, [&] { marks.add(2); });
    loop.schedule(0.0, [&] { marks.add(0); });

    loop.advance(1.0);
    EXPECT_THAT(marks.taken(), ElementsAre(0, 1, 2, 3));
    // The thread ids have no locked getter, so the test locks here, after taken() has let go of
    // the same non-recursive mutex.
    std::lock_guard lock(marks.mutex);
    for (auto thread : marks.threads)
        EXPECT_NE(thread, std::this_thread::get_id());
}

TEST(SdkEventLoopTest, AManualClockMovesOnlyWhenAdvanced) {
    Marks marks;
    SdkEventLoop loop(/*manual_clock=*/true);
    loop.schedule(1.0, [&] { marks.add(1); });

    loop.advance(0.75);
    EXPECT_TRUE(marks.taken().empty());
    EXPECT_DOUBLE_EQ(loop.now(), 0.75);
    // 0.75 + 0.25 is exactly 1.0 in binary, so the task is due on the dot and not a rounding error
    // short of it.
    loop.advance(0.25);
    EXPECT_THAT(marks.taken(), ElementsAre(1));
}

TEST(SdkEventLoopTest, AdvanceWaitsForTasksThatDueTasksScheduleForNow) {
    Marks marks;
    SdkEventLoop loop(/*manual_clock=*/true);
    loop.schedule(0.5, [&] {
        marks.add(1);
        // A zero delay makes this due at the current time, 0.5, so advance() has to keep looking
        // for due tasks after each one it runs.
        loop.schedule(0.0, [&] {
            marks.add(2);
            loop.schedule(0.0, [&] { marks.add(3); });
        });
        loop.schedule(0.5, [&] { marks.add(4); });  // not due yet
    });
    loop.advance(0.5);
    EXPECT_THAT(marks.taken(), ElementsAre(1, 2, 3));
}

TEST(SdkEventLoopTest, OnTheSteadyClockADueTaskRunsWithoutWaitingOnWallTime) {
    Marks marks;
    SdkEventLoop loop(/*manual_clock=*/false);
    loop.schedule(0.0, [&] { marks.add(1); });
    loop.advance(0.0);
    EXPECT_THAT(marks.taken(), ElementsAre(1));
    // Advancing skips the wait of a later task.
    loop.schedule(3600.0, [&] { marks.add(2); });
    loop.advance(3600.0);
    EXPECT_THAT(marks.taken(), ElementsAre(1, 2));
}

TEST(SdkEventLoopTest, ATaskThatThrowsIsLoggedAndTheLoopGoesOn) {
    ScopedLogCapture log;
    Marks marks;
    SdkEventLoop loop(/*manual_clock=*/true);
    loop.schedule(0.0, [] { throw std::runtime_error("bad handler"); });
    // Due at the same time as the throwing task but scheduled after it, so its mark shows that the
    // loop outlived the exception.
    loop.schedule(0.0, [&] { marks.add(1); });
    loop.advance(0.0);
    EXPECT_THAT(marks.taken(), ElementsAre(1));
    ASSERT_EQ(log.sink().lines().size(), 1u);
    EXPECT_EQ(log.sink().lines()[0].level, LogLevel::kError);
    EXPECT_EQ(log.sink().lines()[0].text, "ads SDK: an event handler failed: bad handler");
}

TEST(SdkEventLoopTest, StoppingDropsPendingTasksAndWhatTheyHold) {
    auto held = std::make_shared<int>(7);
    std::weak_ptr<int> watch = held;
    std::atomic<bool> ran{false};
    {
        SdkEventLoop loop(/*manual_clock=*/true);
        loop.schedule(1.0, [&ran, held] { ran = true; });
        // From here the pending task owns the last reference, so watch expires exactly when that
        // task is destroyed.
        held.reset();
        loop.stop();
        loop.advance(5.0);  // must not wait on a stopped loop
    }
    EXPECT_FALSE(ran);
    EXPECT_TRUE(watch.expired());
}

TEST(SdkEventLoopTest, APumpedLoopRunsDueTasksOnlyInPumpOnThePumpingThread) {
    for (bool manual_clock : {true, false}) {
        Marks marks;
        // Needs no lock: on a pumped loop the task that fills it runs on the test's own thread.
        std::vector<bool> inside_loop;
        SdkEventLoop loop(manual_clock, SdkEventLoop::Threading::kPumped);
        loop.schedule(0.0, [&] {
            marks.add(1);
            inside_loop.push_back(loop.on_loop_thread());
            loop.pump();  // from a task: nothing, the outer pump goes on
            loop.schedule(0.0, [&] { marks.add(2); });
        });
        // An hour away, so it stays pending on the manual clock and on the steady one alike.
        loop.schedule(3600.0, [&] { marks.add(3); });
        EXPECT_TRUE(marks.taken().empty()) << manual_clock;

        loop.pump();
        EXPECT_THAT(marks.taken(), ElementsAre(1, 2)) << manual_clock;
        EXPECT_THAT(inside_loop, ElementsAre(true));
        EXPECT_FALSE(loop.on_loop_thread()) << "outside pump the caller is not the loop";
        std::lock_guard lock(marks.mutex);
        for (auto thread : marks.threads)
            EXPECT_EQ(thread, std::this_thread::get_id());
    }
}

TEST(SdkEventLoopTest, APumpedLoopAdvancedRunsWhatFellDueAndStoppedDropsTheRest) {
    Marks marks;
    auto held = std::make_shared<int>(7);
    std::weak_ptr<int> watch = held;
    SdkEventLoop loop(/*manual_clock=*/true, SdkEventLoop::Threading::kPumped);
    loop.schedule(1.0, [&] { marks.add(1); });
    loop.schedule(2.0, [&marks, held] { marks.add(2); });
    held.reset();
    loop.advance(1.0);
    EXPECT_THAT(marks.taken(), ElementsAre(1));
    loop.stop();
    // Checked while the loop still exists, so stop() itself must release the tasks, not the
    // destructor.
    EXPECT_TRUE(watch.expired());
    // The dropped task was due at 2.0, which this would have passed.
    loop.advance(5.0);
    loop.pump();
    EXPECT_THAT(marks.taken(), ElementsAre(1));
}

}  // namespace
}  // namespace lakerace
