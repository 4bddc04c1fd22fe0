// The ads SDK's event loop: runs tasks at their due time on the SDK's clock, one at a time, in
// due order (tasks due together in the order they were scheduled). The clock is the steady
// clock, or a manual one that moves only through advance(), so tests never wait on wall time.
// The loop runs on a thread of its own, or, where there are no threads (a web page without
// shared memory), on whichever thread pumps it: the frame loop calls pump() every frame.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace lakerace {

class SdkEventLoop {
  public:
    enum class Threading { kOwnThread, kPumped };
    explicit SdkEventLoop(bool manual_clock, Threading threading = Threading::kOwnThread);
    ~SdkEventLoop() { stop(); }
    SdkEventLoop(const SdkEventLoop&) = delete;
    SdkEventLoop& operator=(const SdkEventLoop&) = delete;

    // Any thread: runs `task` on the loop's thread once `delay` seconds have passed on the
    // SDK's clock. A task that throws is logged as an error and the loop goes on.
    void schedule(double delay, std::function<void()> task);
    // Seconds on the SDK's clock since the loop started, moved on by every advance().
    double now() const;
    // Moves the SDK's clock on by `seconds` and returns once every task due by then has run,
    // including tasks those tasks schedule for a time already due; advance(0) waits for what
    // is due now. On the loop's own thread it only moves the clock. A pumped loop runs the due
    // tasks on the caller.
    void advance(double seconds);
    // A pumped loop runs every task due now on the caller, tasks they schedule for now
    // included; from inside a task, and on a loop with its own thread, it does nothing.
    void pump();
    bool on_loop_thread() const { return std::this_thread::get_id() == loop_id_.load(); }
    // Ends the thread once the task under way is done; tasks not yet run are dropped and
    // advance() no longer waits nor pump() runs. Not from a task: it cannot wait for itself.
    void stop();

  private:
    using Key = std::pair<double, std::uint64_t>;  // due time, scheduling order

    void run();
    // Runs one due task off the lock; false when none is due.
    bool run_due_task(std::unique_lock<std::mutex>& lock);
    void drop_tasks(std::unique_lock<std::mutex>& lock);
    double now_locked() const;
    bool has_due_locked() const;

    const bool manual_clock_;
    const Threading threading_;
    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    mutable std::mutex mutex_;
    std::condition_variable wake_;  // the loop waits here for a task to fall due
    std::condition_variable idle_;  // advance() waits here for the due tasks to finish
    std::map<Key, std::function<void()>> tasks_;
    std::uint64_t next_order_ = 0;
    double offset_ = 0.0;  // seconds added to the base clock by advance()
    bool running_task_ = false;
    bool stopping_ = false;
    // Set by the thread itself (or the pumping thread while it pumps), so asking never touches
    // thread_ while stop() joins it.
    std::atomic<std::thread::id> loop_id_;
    std::thread thread_;  // last: it starts running once everything above is set up; none pumped
};

}  // namespace lakerace
