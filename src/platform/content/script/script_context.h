// What a scenario-script command works with: the engine on a fake clock that moves 1/60 s a
// frame, the prefs store, the captured debug log, and lookups by object path.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/status.h"
#include "platform/core/time.h"

namespace lakerace {

class PrefsStore;
class SceneObject;

class ScriptContext {
  public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    // Everything must outlive the context; `clock` must be the engine's.
    ScriptContext(Engine& engine, FakeClock& clock, PrefsStore& prefs, CapturingSink& log);

    Engine& engine() const { return engine_; }
    PrefsStore& prefs() const { return prefs_; }
    CapturingSink& log() const { return log_; }
    long frames_run() const { return frames_run_; }

    // One frame: the real-time clock moves 1/60 s, then the engine runs.
    void frame();

    // The object at "/Root/Child" in the current scene, else among those kept across scenes.
    // On failure the status says what was wrong with the path.
    SceneObject* find_object(std::string_view path, Status& status) const;
    // The component of the registered type `type_name` on `object`.
    Component* find_component(SceneObject& object, std::string_view type_name,
                              Status& status) const;

  private:
    Engine& engine_;
    FakeClock& clock_;
    PrefsStore& prefs_;
    CapturingSink& log_;
    long frames_run_ = 0;
};

}  // namespace lakerace
