#include "platform/core/engine.h"

#include "platform/core/scene_object.h"

namespace lakerace {

Engine::Engine(const Clock& clock) : clock_(clock), scenes_(std::make_unique<SceneManager>(*this)) {
    time_.start(clock_.now_seconds());
}

Engine::~Engine() {
    // Scenes go first: their components may still reach the engine's parts while ending.
    scenes_.reset();
}

std::vector<Handle<Component>> Engine::running_components() const {
    std::vector<Handle<Component>> running;
    scenes_->for_each_object([&](SceneObject& object) {
        for (const auto& component : object.components()) {
            if (component->is_running())
                running.emplace_back(component.get());
        }
    });
    return running;
}

void Engine::run_frame() {
    time_.begin_frame(clock_.now_seconds());
    executor_.run_posted();

    auto starting = std::exchange(pending_starts_, {});
    for (auto& component : starting) {
        if (Component* c = component.get())
            c->run_start();
    }

    if (physics_)
        physics_->advance(time_.game_delta());

    for (auto& component : running_components()) {
        if (Component* c = component.get())
            c->run_update();
    }
    scheduler_.run_due(time_.game_time());
    for (auto& component : running_components()) {
        if (Component* c = component.get())
            c->resume_due_sequences();
    }
    for (auto& component : running_components()) {
        if (Component* c = component.get())
            c->run_gui();
    }

    if (std::exchange(destroyed_this_frame_, false))
        scenes_->sweep();
    scenes_->apply_requested_switch();
}

}  // namespace lakerace
