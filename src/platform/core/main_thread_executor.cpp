/*
 * Collects steps under a mutex, then swaps the whole queue out and runs it with the mutex
 * released, so a running step can call post without deadlocking.
 */
#include "platform/core/main_thread_executor.h"

namespace lakerace {

void MainThreadExecutor::post(std::function<void()> step) {
    std::lock_guard lock(mutex_);
    steps_.push_back(std::move(step));
}

void MainThreadExecutor::run_posted() {
    std::vector<std::function<void()>> steps;
    {
        std::lock_guard lock(mutex_);
        steps.swap(steps_);
    }
    for (auto& step : steps)
        step();
}

size_t MainThreadExecutor::pending() const {
    std::lock_guard lock(mutex_);
    return steps_.size();
}

}  // namespace lakerace
