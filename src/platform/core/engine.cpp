#include "platform/core/engine.h"

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

namespace lakerace {

Engine::Engine(const Clock& clock) : clock_(clock), scenes_(std::make_unique<SceneManager>(*this)) {
    time_.start(clock_.now_seconds());
}

Engine::~Engine() {
    // Scenes go first: their components may still reach the engine's parts while ending.
    scenes_.reset();
}

void Engine::collect_running(const SceneObject& object) {
    // Below an inactive object nothing is active in the hierarchy.
    if (!object.alive() || !object.active_self())
        return;
    for (const auto& component : object.components()) {
        Component& c = *component;
        if (!c.is_running())
            continue;
        Running entry{&c, c.life_token().lock()};
        if (c.takes_update_)
            running_.update.push_back(entry);
        if (c.uses_sequences_)
            running_.sequences.push_back(entry);
        if (c.takes_gui_)
            running_.gui.push_back(std::move(entry));
    }
    for (const auto& child : object.children())
        collect_running(*child);
}

const Engine::RunningLists& Engine::running() {
    if (!std::exchange(running_changed_, false))
        return running_;
    running_.update.clear();
    running_.sequences.clear();
    running_.gui.clear();
    for (const Scene* scene : {scenes_->active(), &scenes_->persistent()}) {
        if (scene) {
            for (const auto& root : scene->roots())
                collect_running(*root);
        }
    }
    return running_;
}

void Engine::run_frame() {
    if (covered_)
        time_.set_suspended(covered_());
    time_.begin_frame(clock_.now_seconds());
    executor_.run_posted();

    auto starting = std::exchange(pending_starts_, {});
    for (auto& component : starting) {
        if (Component* c = component.get())
            c->run_start();
    }

    if (physics_)
        physics_->advance(time_.game_delta());

    // Each phase calls the components running as it begins; one that stops during a phase
    // is skipped by its own check, one that starts waits for the next phase.
    for (const Running& entry : running().update) {
        if (entry.life->alive)
            entry.component->run_update();
    }
    scheduler_.run_due(time_.game_time());
    for (const Running& entry : running().sequences) {
        if (entry.life->alive)
            entry.component->resume_due_sequences();
    }
    for (const Running& entry : running().gui) {
        if (entry.life->alive)
            entry.component->run_gui();
    }

    if (std::exchange(destroyed_this_frame_, false))
        scenes_->sweep();
    scenes_->apply_requested_switch();
}

}  // namespace lakerace
