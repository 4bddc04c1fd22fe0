// Makes sure the window game ends when it must, whatever the frame loop is doing: SIGINT and
// SIGTERM ask the loop to stop and end the process if it has not stopped within a second, and a
// lost X display ends it within two, with a line saying so. A swap into a display that is gone
// can spin forever, so the waiting happens on a thread of its own.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace lakerace {

class ExitWatchdog {
  public:
    // Installs the signal handlers and, when the window is on an X display, watches it.
    ExitWatchdog();
    // The game ended on its own: stop watching.
    ~ExitWatchdog();
    ExitWatchdog(const ExitWatchdog&) = delete;
    ExitWatchdog& operator=(const ExitWatchdog&) = delete;

    // True once the game should end; the frame loop checks it every frame.
    bool stop_requested() const { return stop_requested_.load(); }
    // Once stopped: 128 + the signal's number, or 1 for a lost display.
    int exit_status() const { return exit_status_.load(); }

  private:
    void watch(int display_fd);
    // Asks the loop to stop, waits up to `grace_ms` for the game to end, then ends the process.
    void stop_within(int grace_ms);

    std::atomic<bool> stop_requested_{false};
    std::atomic<int> exit_status_{0};
    std::mutex mutex_;
    std::condition_variable finished_changed_;
    bool finished_ = false;
    void* display_ = nullptr;
    std::thread thread_;
};

}  // namespace lakerace
