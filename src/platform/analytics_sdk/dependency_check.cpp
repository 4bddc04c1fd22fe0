/*
 * A check and its completer share one mutex-guarded State, and complete() and drop() compete to
 * take the continuation out of it. If complete() locks first, it moves the continuation out and
 * calls it; if drop() does, there is nothing left to call. When the continuation is already
 * running, drop() blocks on the condition variable until complete() clears the running flag.
 */
#include "platform/analytics_sdk/dependency_check.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace lakerace {

struct DependencyCheck::Completer::State {
    std::mutex mutex;
    std::condition_variable continuation_returned;
    Continuation continuation;
    std::optional<DependencyStatus> status;
    bool dropped = false;
    bool running = false;
    std::thread::id runner;
};

void DependencyCheck::Completer::complete(DependencyStatus status) {
    Continuation continuation;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->status)
            return;
        state_->status = status;
        if (state_->dropped || !state_->continuation)
            return;
        continuation = std::move(state_->continuation);
        state_->running = true;
        state_->runner = std::this_thread::get_id();
    }
    // Called without the mutex, so the continuation can ask for status() or drop its own check
    // without deadlocking.
    continuation(status);
    {
        std::lock_guard lock(state_->mutex);
        state_->running = false;
    }
    state_->continuation_returned.notify_all();
}

std::pair<DependencyCheck, DependencyCheck::Completer> DependencyCheck::start(
    Continuation on_done) {
    auto state = std::make_shared<State>();
    state->continuation = std::move(on_done);
    return {DependencyCheck(state), Completer(state)};
}

DependencyCheck& DependencyCheck::operator=(DependencyCheck&& other) noexcept {
    if (this != &other) {
        drop();
        state_ = std::move(other.state_);
    }
    return *this;
}

DependencyCheck::~DependencyCheck() {
    drop();
}

std::optional<DependencyStatus> DependencyCheck::status() const {
    if (!state_)
        return std::nullopt;
    std::lock_guard lock(state_->mutex);
    return state_->status;
}

void DependencyCheck::drop() {
    if (!state_)
        return;
    // Declared outside the locked block, so whatever the continuation captured is destroyed after
    // the mutex is released.
    Continuation unused;
    {
        std::unique_lock lock(state_->mutex);
        state_->dropped = true;
        unused = std::move(state_->continuation);
        // A continuation that drops its own check must not wait for itself.
        if (state_->runner != std::this_thread::get_id())
            state_->continuation_returned.wait(lock, [&] { return !state_->running; });
    }
    state_.reset();
}

}  // namespace lakerace
