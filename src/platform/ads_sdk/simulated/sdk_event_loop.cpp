/*
 * Runs delayed tasks one at a time in order of due time, and those due together in the order they
 * were scheduled. Tasks run either on the loop's own thread, in run(), or on the thread that calls
 * pump(). Both go through run_due_task(), which releases the lock around the task so that it can
 * schedule more.
 */
#include "platform/ads_sdk/simulated/sdk_event_loop.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "platform/core/log.h"

namespace lakerace {

SdkEventLoop::SdkEventLoop(bool manual_clock, Threading threading)
    : manual_clock_(manual_clock),
      threading_(threading),
      thread_(threading == Threading::kOwnThread ? std::thread([this] { run(); }) : std::thread()) {
}

// Tasks not yet run are dropped, not run. With its own thread the loop must be stopped from
// another one, as a thread cannot join itself.
void SdkEventLoop::stop() {
    {
        std::unique_lock lock(mutex_);
        stopping_ = true;
        if (threading_ == Threading::kPumped)
            drop_tasks(lock);
    }
    wake_.notify_all();
    idle_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void SdkEventLoop::schedule(double delay, std::function<void()> task) {
    // A NaN or negative delay would break the queue's order; treat it as "now".
    if (!(delay > 0.0))
        delay = 0.0;
    {
        std::lock_guard lock(mutex_);
        tasks_.emplace(Key{now_locked() + delay, next_order_++}, std::move(task));
    }
    wake_.notify_all();
}

double SdkEventLoop::now() const {
    std::lock_guard lock(mutex_);
    return now_locked();
}

void SdkEventLoop::advance(double seconds) {
    std::unique_lock lock(mutex_);
    if (std::isfinite(seconds) && seconds > 0.0)
        offset_ += seconds;
    wake_.notify_all();
    if (on_loop_thread())
        return;
    if (threading_ == Threading::kPumped) {
        lock.unlock();
        pump();
        return;
    }
    // A running task has already left the queue, so the queue alone would look idle too early.
    idle_.wait(lock, [this] { return stopping_ || (!running_task_ && !has_due_locked()); });
}

void SdkEventLoop::pump() {
    if (threading_ != Threading::kPumped || on_loop_thread())
        return;
    std::unique_lock lock(mutex_);
    // Marks this thread as the loop's for the duration, so a task that calls pump() or advance()
    // returns at once instead of nesting.
    loop_id_.store(std::this_thread::get_id());
    while (!stopping_ && run_due_task(lock)) {
    }
    loop_id_.store(std::thread::id());
}

double SdkEventLoop::now_locked() const {
    if (manual_clock_)
        return offset_;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count() +
           offset_;
}

bool SdkEventLoop::has_due_locked() const {
    // A task due exactly now counts, which lets advance(0) deliver an event just queued.
    return !tasks_.empty() && tasks_.begin()->first.first <= now_locked();
}

bool SdkEventLoop::run_due_task(std::unique_lock<std::mutex>& lock) {
    if (!has_due_locked())
        return false;
    auto task = std::move(tasks_.extract(tasks_.begin()).mapped());
    running_task_ = true;
    lock.unlock();
    try {
        task();
    } catch (const std::exception& error) {
        debug_log::error(std::string("ads SDK: an event handler failed: ") + error.what());
    } catch (...) {
        debug_log::error("ads SDK: an event handler failed");
    }
    // Whatever the task captured is released here, off the lock.
    task = nullptr;
    lock.lock();
    running_task_ = false;
    return true;
}

void SdkEventLoop::drop_tasks(std::unique_lock<std::mutex>& lock) {
    // Dropped tasks release what they hold off the lock, as run tasks do.
    auto dropped = std::move(tasks_);
    lock.unlock();
    dropped.clear();
    lock.lock();
}

void SdkEventLoop::run() {
    loop_id_.store(std::this_thread::get_id());
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (run_due_task(lock))
            continue;
        idle_.notify_all();
        // A manual clock does not move by itself, so a timed wait would be pointless: schedule(),
        // advance() or stop() wakes the thread.
        if (tasks_.empty() || manual_clock_) {
            wake_.wait(lock);
        } else {
            const double wait = tasks_.begin()->first.first - now_locked();
            wake_.wait_for(lock, std::chrono::duration<double>(std::max(0.0, wait)));
        }
    }
    drop_tasks(lock);
}

}  // namespace lakerace
