// Timed sequences: C++20 coroutines owned by the component that starts them. A body reads like
// its step list:
//
//     Sequence Loading::ads() {
//         loading_screen->set_active(true);
//         co_await wait_real(2.0);
//         ...
//     }
//
// A wait resumes in a later frame's sequence step once its game or real time has passed.
#pragma once

#include <exception>
#include <utility>

#include "platform/core/coroutine.h"
#include "platform/core/time.h"

namespace lakerace {

enum class WaitClock { kGame, kReal };

class Sequence {
  public:
    struct promise_type {
        const Time* time = nullptr;  // set when the owning component starts the sequence
        WaitClock clock = WaitClock::kGame;
        double wake_at = 0.0;
        long wait_frame = -1;  // the frame the wait began in; resumption is always later

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Sequence() { destroy(); }

    bool done() const { return !handle_ || handle_.done(); }
    // True when the wait it is suspended in has passed.
    bool due(const Time& time) const;
    Handle handle() const { return handle_; }

  private:
    explicit Sequence(Handle handle) : handle_(handle) {}
    void destroy() {
        if (handle_)
            handle_.destroy();
        handle_ = {};
    }

    Handle handle_;
};

struct WaitAwaiter {
    WaitClock clock;
    double seconds;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) const noexcept {
        auto& promise = handle.promise();
        promise.clock = clock;
        promise.wait_frame = promise.time->frame_count();
        promise.wake_at =
            (clock == WaitClock::kGame ? promise.time->game_time() : promise.time->real_time()) +
            seconds;
    }
    void await_resume() const noexcept {}
};

// Waits `seconds` of game time: stands still while the time scale is 0.
inline WaitAwaiter wait_game(double seconds) {
    return {WaitClock::kGame, seconds};
}
// Waits `seconds` of real time: runs on while the game is paused.
inline WaitAwaiter wait_real(double seconds) {
    return {WaitClock::kReal, seconds};
}
// Resumes in the next frame.
inline WaitAwaiter next_frame() {
    return {WaitClock::kReal, 0.0};
}

inline bool Sequence::due(const Time& time) const {
    if (done())
        return false;
    const auto& promise = handle_.promise();
    if (time.frame_count() <= promise.wait_frame)
        return false;
    double now = promise.clock == WaitClock::kGame ? time.game_time() : time.real_time();
    return now >= promise.wake_at;
}

}  // namespace lakerace
