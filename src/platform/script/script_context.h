// What a scenario-script command works with: the engine on a fake clock that moves one frame's
// time a frame (1/60 s unless a script sets another frame rate), the prefs store, the captured
// debug log, lookups by object path, steps run around every frame, and what commands keep for
// the rest of the script.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/services.h"
#include "platform/core/status.h"
#include "platform/core/time.h"

namespace lakerace {

class PrefsStore;
class SceneObject;

class ScriptContext {
  public:
    static constexpr double kDefaultFrameRate = 60.0;

    // Everything must outlive the context; `clock` must be the engine's.
    ScriptContext(Engine& engine, FakeClock& clock, PrefsStore& prefs, CapturingSink& log);

    Engine& engine() const { return engine_; }
    PrefsStore& prefs() const { return prefs_; }
    CapturingSink& log() const { return log_; }
    long frames_run() const { return frames_run_; }

    // The real time every frame takes from now on; `frames_per_second` must be above 0.
    void set_frame_rate(double frames_per_second) { frame_seconds_ = 1.0 / frames_per_second; }
    double frame_seconds() const { return frame_seconds_; }

    // One frame: the real-time clock moves frame_seconds(), the steps added with
    // before_each_frame run in the order they were added, the engine runs, then the
    // after_each_frame steps.
    void frame();
    // For services with clocks or workers of their own that a script keeps in step with the
    // frames (the ads SDK's manual clock, say).
    void before_each_frame(std::function<void()> step);
    void after_each_frame(std::function<void()> step);

    // What commands keep between lines, one object per type (a switch a later command reads).
    Services& command_state() { return command_state_; }

    // Success when `path` is written as an object path ("/Root/Child"), else what is wrong.
    static Status check_path(std::string_view path);
    // The object at "/Root/Child" in the current scene, else among those kept across scenes.
    // On failure the status says what was wrong with the path.
    SceneObject* find_object(std::string_view path, Status& status) const;
    // The component of the registered type `type_name` on `object`.
    Component* find_component(SceneObject& object, std::string_view type_name,
                              Status& status) const;
    // The component of the registered type `type_name` on the object at `path`.
    Component* find_component_at(std::string_view path, std::string_view type_name,
                                 Status& status) const;

  private:
    Engine& engine_;
    FakeClock& clock_;
    PrefsStore& prefs_;
    CapturingSink& log_;
    std::vector<std::function<void()>> before_frame_;
    std::vector<std::function<void()>> after_frame_;
    Services command_state_;
    long frames_run_ = 0;
    double frame_seconds_ = 1.0 / kDefaultFrameRate;
};

}  // namespace lakerace
