// The engine: time, scenes, scheduled steps, the main-thread executor and services, and the
// frame loop that drives every component in a fixed order.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/main_thread_executor.h"
#include "platform/core/scene_manager.h"
#include "platform/core/scheduler.h"
#include "platform/core/services.h"
#include "platform/core/time.h"

namespace lakerace {

// Steps the physics of the loaded scenes by a frame's game time, in fixed steps, delivering
// each step's trigger entries after it.
class PhysicsSystem {
  public:
    virtual ~PhysicsSystem() = default;
    virtual void advance(double game_delta) = 0;
};

class Engine {
  public:
    // `clock` gives real time and must outlive the engine.
    explicit Engine(const Clock& clock);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    SceneManager& scenes() { return *scenes_; }
    Scheduler& scheduler() { return scheduler_; }
    MainThreadExecutor& executor() { return executor_; }
    Services& services() { return services_; }
    void set_physics(std::unique_ptr<PhysicsSystem> physics) { physics_ = std::move(physics); }
    // Each frame the game is suspended (Time::suspended) while `covered` says the screen is
    // covered, as by a full-screen ad.
    void suspend_while(std::function<bool()> covered) { covered_ = std::move(covered); }

    // One frame: time; posted steps; first starts; physics; every-frame calls; scheduled
    // steps; sequences; GUI pass; freeing destroyed objects; a requested scene switch.
    void run_frame();

  private:
    friend class Component;
    friend class Scene;
    friend class SceneObject;

    // A component a phase calls; its life token stays readable even after its memory goes.
    struct Running {
        Component* component;
        std::shared_ptr<const LifeToken> life;
    };
    // The running components each phase calls, in scene order (active scene, then persistent).
    struct RunningLists {
        std::vector<Running> update;
        std::vector<Running> sequences;
        std::vector<Running> gui;
    };

    void queue_start(Component& component) { pending_starts_.emplace_back(&component); }
    void note_destroyed() { destroyed_this_frame_ = true; }
    // What runs, or the scene order, may have changed: the lists are made again before the
    // next phase, not walked from the scenes every frame.
    void note_running_changed() { running_changed_ = true; }
    const RunningLists& running();
    void collect_running(const SceneObject& object);

    const Clock& clock_;
    Time time_;
    std::unique_ptr<SceneManager> scenes_;
    Scheduler scheduler_;
    MainThreadExecutor executor_;
    Services services_;
    std::unique_ptr<PhysicsSystem> physics_;
    std::function<bool()> covered_;
    std::vector<Handle<Component>> pending_starts_;
    bool destroyed_this_frame_ = false;
    RunningLists running_;
    bool running_changed_ = true;
};

}  // namespace lakerace
