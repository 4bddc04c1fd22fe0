// The ads SDK's own thread: runs tasks at their due time on the SDK's clock, one at a time, in
// due order (tasks due together in the order they were scheduled). The clock is the steady
// clock, or a manual one that moves only through advance(), so tests never wait on wall time.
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
    explicit SdkEventLoop(bool manual_clock);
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
    // is due now. On the loop's own thread it only moves the clock.
    void advance(double seconds);
    bool on_loop_thread() const { return std::this_thread::get_id() == loop_id_.load(); }
    // Ends the thread once the task under way is done; tasks not yet run are dropped and
    // advance() no longer waits. Not from a task: the thread cannot wait for itself.
    void stop();

  private:
    using Key = std::pair<double, std::uint64_t>;  // due time, scheduling order

    void run();
    double now_locked() const;
    bool has_due_locked() const;

    const bool manual_clock_;
    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    mutable std::mutex mutex_;
    std::condition_variable wake_;  // the loop waits here for a task to fall due
    std::condition_variable idle_;  // advance() waits here for the due tasks to finish
    std::map<Key, std::function<void()>> tasks_;
    std::uint64_t next_order_ = 0;
    double offset_ = 0.0;  // seconds added to the base clock by advance()
    bool running_task_ = false;
    bool stopping_ = false;
    // Set by the thread itself, so asking never touches thread_ while stop() joins it.
    std::atomic<std::thread::id> loop_id_;
    std::thread thread_;  // last: it starts running once everything above is set up
};

}  // namespace lakerace
