// A running dependency check of the analytics SDK, held by whoever started it. The backend
// finishes it through its Completer, on the backend's worker thread, which runs the caller's
// continuation there. Dropping the check first means the continuation never runs, and waits for
// it when it is running, so the continuation may safely touch its owner.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "platform/analytics_sdk/dependency_status.h"

namespace lakerace {

class DependencyCheck {
  public:
    using Continuation = std::function<void(DependencyStatus)>;

    class Completer {
      public:
        // Records the outcome and runs the continuation on the calling thread, unless the check
        // was dropped. Only the first call counts.
        void complete(DependencyStatus status);

      private:
        friend class DependencyCheck;
        struct State;
        explicit Completer(std::shared_ptr<State> state) : state_(std::move(state)) {}
        std::shared_ptr<State> state_;
    };

    // A new check that runs `on_done` when completed, and the completer its backend keeps.
    static std::pair<DependencyCheck, Completer> start(Continuation on_done);

    DependencyCheck() = default;
    DependencyCheck(DependencyCheck&& other) noexcept = default;
    DependencyCheck& operator=(DependencyCheck&& other) noexcept;
    ~DependencyCheck();

    bool started() const { return state_ != nullptr; }
    // The outcome once completed.
    std::optional<DependencyStatus> status() const;

  private:
    using State = Completer::State;
    explicit DependencyCheck(std::shared_ptr<State> state) : state_(std::move(state)) {}
    void drop();

    std::shared_ptr<State> state_;
};

}  // namespace lakerace
