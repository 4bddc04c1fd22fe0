/*
 * Checks the contract between a DependencyCheck and the completer that start() returns with it.
 * The first complete() runs the continuation on the calling thread; dropping the check beforehand
 * cancels it, and dropping it meanwhile waits for it to return. Worker threads play the completing
 * side, and a check is dropped by assigning an empty one over it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <thread>

#include "platform/analytics_sdk/dependency_check.h"

namespace lakerace {
namespace {

TEST(DependencyCheck, ContinuationRunsOnTheCompletingThreadOnceWithTheFirstOutcome) {
    std::thread::id ran_on;
    int runs = 0;
    auto [check, completer] = DependencyCheck::start([&](DependencyStatus status) {
        ran_on = std::this_thread::get_id();
        ++runs;
        EXPECT_EQ(status, DependencyStatus::kMissingConfiguration);
    });
    EXPECT_FALSE(check.status());
    // The completer is a structured binding, which a C++17 lambda cannot capture by name alone,
    // hence the explicit reference.
    std::thread worker([&, &completer = completer] {
        completer.complete(DependencyStatus::kMissingConfiguration);
        completer.complete(DependencyStatus::kAvailable);
    });
    // Taken before join(), after which get_id() would give the id of no thread.
    const std::thread::id worker_id = worker.get_id();
    worker.join();

    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ran_on, worker_id);
    EXPECT_EQ(check.status(), DependencyStatus::kMissingConfiguration);
}

TEST(DependencyCheck, DroppedCheckNeverRunsItsContinuationAndLetsGoOfWhatItHolds) {
    auto owner = std::make_shared<int>(0);
    bool ran = false;
    auto [check, completer] =
        DependencyCheck::start([&ran, owner](DependencyStatus) { ran = true; });
    std::weak_ptr<int> held = owner;
    // Leaves the continuation's copy as the sole owner, so "held" expires only if dropping the
    // check destroys the continuation too.
    owner.reset();
    check = DependencyCheck();
    EXPECT_TRUE(held.expired());

    completer.complete(DependencyStatus::kAvailable);
    EXPECT_FALSE(ran);
}

TEST(DependencyCheck, DroppingWhileTheContinuationRunsWaitsForItToReturn) {
    std::promise<void> entered;
    std::promise<void> go;
    std::atomic<bool> returned{false};
    auto [check, completer] = DependencyCheck::start([&](DependencyStatus) {
        entered.set_value();
        go.get_future().wait();
        returned.store(true);
    });
    std::thread worker(
        [&completer = completer] { completer.complete(DependencyStatus::kAvailable); });
    entered.get_future().wait();

    std::atomic<bool> dropping{false};
    bool returned_before_drop_ended = false;
    std::thread dropper([&, &check = check] {
        dropping.store(true);
        check = DependencyCheck();
        returned_before_drop_ended = returned.load();
    });
    while (!dropping.load())
        std::this_thread::yield();
    // Released only once the dropper is at its drop, and before joining it: the drop cannot end
    // until the continuation does.
    go.set_value();
    dropper.join();
    worker.join();
    EXPECT_TRUE(returned_before_drop_ended);
}

TEST(DependencyCheck, ContinuationMayDropItsOwnCheck) {
    DependencyCheck held;
    auto [check, completer] = DependencyCheck::start([&](DependencyStatus) { held = {}; });
    // Moved in before the worker starts, so the continuation drops the very check that holds it.
    // Waiting for itself there would hang the join below.
    held = std::move(check);
    std::thread worker(
        [&completer = completer] { completer.complete(DependencyStatus::kAvailable); });
    worker.join();
    EXPECT_FALSE(held.started());
}

}  // namespace
}  // namespace lakerace
