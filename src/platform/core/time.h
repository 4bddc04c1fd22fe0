// Frame timing: real and game time, and the global time scale that pauses the game.
#pragma once

#include <chrono>

namespace lakerace {

// A source of real time in seconds. The app uses the steady clock; tests use FakeClock.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual double now_seconds() const = 0;
};

class SteadyClock final : public Clock {
  public:
    double now_seconds() const override;

  private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// Real time that moves only when told to, so tests drive frames without sleeping.
class FakeClock final : public Clock {
  public:
    double now_seconds() const override { return now_; }
    void advance(double seconds) { now_ += seconds; }

  private:
    double now_ = 0.0;
};

// Read once per frame, so every component in a frame sees the same time.
class Time {
  public:
    // A frame counts at most this much real time toward game time, so a stall (a debugger, a
    // slow load) does not throw the cars across the track. The only catch-up cap: physics runs
    // every fixed step the game time brings, so the cars never lag the race clock, and a frame
    // after a stall costs at most 15 steps. Real time is never capped.
    static constexpr double kMaxGameDelta = 0.25;

    // Seconds of game time in this frame: real delta x time scale; 0 while paused or suspended.
    double game_delta() const { return game_delta_; }
    double real_delta() const { return real_delta_; }
    // Game time since start, frozen while the time scale is 0.
    double game_time() const { return game_time_; }
    double real_time() const { return real_time_; }
    long frame_count() const { return frame_count_; }

    // 1 at program start; kept across scene switches.
    double time_scale() const { return time_scale_; }
    void set_time_scale(double scale) { time_scale_ = scale < 0.0 ? 0.0 : scale; }

    // While the game is suspended (a full-screen ad covers it, as a phone pauses an app that
    // another screen covers) game time stands still whatever the time scale, which stays as
    // the race set it for the resume. Real time goes on.
    bool suspended() const { return suspended_; }
    void set_suspended(bool suspended) { suspended_ = suspended; }
    // Game time stands still: the time scale is 0 or the game is suspended.
    bool stopped() const { return suspended_ || time_scale_ == 0.0; }

    // Sets the real time the first frame counts from.
    void start(double now) { last_now_ = now; }
    // Starts a frame at real time `now`.
    void begin_frame(double now);

  private:
    double time_scale_ = 1.0;
    bool suspended_ = false;
    double game_delta_ = 0.0;
    double real_delta_ = 0.0;
    double game_time_ = 0.0;
    double real_time_ = 0.0;
    double last_now_ = 0.0;
    long frame_count_ = 0;
};

}  // namespace lakerace
