// Carries work from the ads SDK's thread to a component on the main thread. Made on the main
// thread; copies of it may be used on any thread, since they touch only the handle (never
// dereferenced off the main thread) and the executor, which outlives the SDK's thread.
#pragma once

#include <functional>
#include <utility>

#include "platform/core/handle.h"
#include "platform/core/main_thread_executor.h"

namespace lakerace {

template <class T>
class MainThreadRelay {
  public:
    MainThreadRelay(T& target, MainThreadExecutor& executor)
        : target_(&target), executor_(&executor) {}

    // Runs `step` on the target at the start of the next frame, if the target is still alive
    // by then.
    void post(std::function<void(T&)> step) const {
        executor_->post([target = target_, step = std::move(step)] {
            if (T* alive = target.get())
                step(*alive);
        });
    }

  private:
    Handle<T> target_;
    MainThreadExecutor* executor_;
};

}  // namespace lakerace
