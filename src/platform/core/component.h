// The base of every scene component: the lifecycle the engine drives (created, activated,
// first started, every frame, GUI pass, deactivated, trigger entered), enable and disable,
// scheduled steps and timed sequences.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/sequence.h"

namespace lakerace {

class Engine;
class Services;
class SceneObject;
struct TypeInfo;

class Component : public HandleTarget {
  public:
    Component() = default;
    ~Component() override;

    SceneObject& object() const { return *object_; }
    Engine& engine() const;
    // The engine's services.
    Services& services() const;

    bool enabled() const { return enabled_; }
    // Enabling a component on an active object activates it (and starts it in the next
    // frame if it never ran); disabling deactivates it.
    void set_enabled(bool enabled);
    // Enabled, on an object active in the hierarchy of a live scene, and not destroyed.
    bool is_running() const;
    bool started() const { return started_; }

    // The registered type, or nullptr for a type the registry does not know.
    const TypeInfo* type_info() const;
    std::string type_name() const;

    // Runs the registered operation `operation` of this component after `delay` seconds of
    // game time. Each call schedules one more run. An unknown operation is logged and ignored.
    void schedule(std::string_view operation, double delay);
    // The same for the registered operation that calls `step`, a method without an argument.
    template <class C>
    void schedule(void (C::*step)(), double delay) {
        schedule_step(std::any(step), delay);
    }

    // Starts `sequence` now: it runs to its first wait at once. It ends when this component is
    // deactivated or destroyed.
    void start_sequence(Sequence sequence);
    void stop_sequences();
    size_t sequence_count() const;

    // Delivered by physics (or a test) when a collider enters a trigger on this object.
    void deliver_trigger_enter(SceneObject& entering);

  protected:
    void schedule_step(const std::any& method, double delay);

    virtual void on_create() {}
    virtual void on_activate() {}
    virtual void on_start() {}
    // Left as they are, these take the component out of the frame's calls after the first.
    virtual void on_update();
    virtual void on_gui();
    virtual void on_deactivate() {}
    virtual void on_trigger_enter(SceneObject& /*entering*/) {}

  private:
    friend class SceneObject;
    friend class Engine;

    // Brings the component's state in line with its object: created once the object is first
    // active, activated while running, deactivated when it stops.
    void refresh_lifecycle();
    void run_start();
    void run_update();
    void run_gui();
    void resume_due_sequences();
    void drop_finished_sequences();
    void mark_destroyed();

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool activated_ = false;
    bool started_ = false;
    bool resuming_ = false;
    // Whether the frame loop calls this component: cleared by the default on_update and on_gui,
    // set by the first sequence started.
    bool takes_update_ = true;
    bool takes_gui_ = true;
    bool uses_sequences_ = false;
    mutable const TypeInfo* type_info_ = nullptr;

    struct RunningSequence {
        Sequence sequence;
        bool stopped = false;  // stopped while one of them ran; dropped once it has suspended
        bool finished() const { return stopped || sequence.done(); }
    };
    std::vector<RunningSequence> sequences_;
};

}  // namespace lakerace
