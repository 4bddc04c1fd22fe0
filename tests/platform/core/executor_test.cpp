/*
 * Tests the queue that hands work to the main thread. post() may be called from any thread and
 * only stores the step; frame() runs the stored steps on the thread that calls it. Steps posted
 * while others run wait for the next frame, so a step that posts itself again cannot hold up a
 * frame forever.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "support/engine_fixture.h"

namespace lakerace {
namespace {

class ExecutorTest : public testing::EngineFixture {};

TEST_F(ExecutorTest, StepsPostedFromOtherThreadsRunOnTheMainThreadInTheNextFrameInOrder) {
    const auto main_thread = std::this_thread::get_id();
    std::vector<int> order;  // touched on the main thread only
    bool all_on_main = true;

    constexpr int kPerThread = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < 2; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                engine_.executor().post([&, t, i] {
                    all_on_main = all_on_main && std::this_thread::get_id() == main_thread;
                    // The number carries both thread and position: thread 0 posts 0 to 199 and
                    // thread 1 posts 200 to 399, so dividing by kPerThread gives the thread back.
                    order.push_back(t * kPerThread + i);
                });
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_TRUE(order.empty()) << "nothing runs before the next frame";

    frame();
    EXPECT_TRUE(all_on_main);
    ASSERT_EQ(order.size(), 2u * kPerThread);
    // Each thread's posts keep their order.
    for (int t = 0; t < 2; ++t) {
        // How the two threads interleave is up to the scheduler, so order is checked for each
        // thread separately.
        std::vector<int> mine;
        for (int v : order) {
            if (v / kPerThread == t)
                mine.push_back(v);
        }
        EXPECT_TRUE(std::is_sorted(mine.begin(), mine.end()));
    }
}

TEST_F(ExecutorTest, StepPostedWhileStepsRunWaitsForTheFollowingFrame) {
    int runs = 0;
    engine_.executor().post([&] {
        ++runs;
        engine_.executor().post([&] { ++runs; });
    });
    frame();
    EXPECT_EQ(runs, 1);
    frame();
    EXPECT_EQ(runs, 2);
}

TEST_F(ExecutorTest, PostingWhileTheMainThreadRunsFramesIsSafe) {
    std::atomic<bool> done{false};
    // A plain int is enough, because the steps run inside frame() on this thread alone.
    int received = 0;
    std::thread sdk([&] {
        for (int i = 0; i < 500; ++i)
            engine_.executor().post([&] { ++received; });
        done = true;
    });
    while (!done)
        frame();
    sdk.join();
    // The last posts can arrive after the loop's final frame has drained the queue but before done
    // is read, so one more frame picks them up.
    frame();
    EXPECT_EQ(received, 500);
}

}  // namespace
}  // namespace lakerace
