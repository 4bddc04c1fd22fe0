// Lets any thread hand a step to the main thread: posted steps run at the start of the next
// frame, in posting order.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace lakerace {

class MainThreadExecutor {
  public:
    void post(std::function<void()> step);
    // Main thread only: runs what was posted before this call; posts made while these run
    // wait for the next frame.
    void run_posted();
    size_t pending() const;

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> steps_;
};

}  // namespace lakerace
