/*
 * Moves a component through its life by comparing what it should be doing with what created_,
 * activated_ and started_ say was done. refresh_lifecycle does the comparing, fires the create,
 * activate and deactivate hooks and queues the start; the run methods then check the state again
 * before calling their hook. Sequences are held in a list that is emptied on deactivation, and
 * resuming_ protects that list while one of them runs.
 */
#include "platform/core/component.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"

namespace lakerace {

Component::~Component() = default;

Engine& Component::engine() const {
    return object_->scene().engine();
}

Services& Component::services() const {
    return engine().services();
}

void Component::set_enabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    refresh_lifecycle();
}

bool Component::is_running() const {
    return alive() && enabled_ && object_->scene().live() && object_->active_in_hierarchy();
}

// The lookup uses the dynamic type, so a call from a base class constructor would search for that
// base. A miss is not cached: an unregistered type is looked up again on each call.
const TypeInfo* Component::type_info() const {
    if (!type_info_)
        type_info_ = type_registry().find(typeid(*this));
    return type_info_;
}

std::string Component::type_name() const {
    const TypeInfo* info = type_info();
    return info ? info->name : std::string("(unregistered component)");
}

void Component::schedule_step(const std::any& method, double delay) {
    const TypeInfo* info = type_info();
    const std::string operation = info ? info->operation_name(method) : "";
    if (operation.empty()) {
        debug_log::error(fmt::format("{} on \"{}\": cannot schedule a step it does not register",
                                     type_name(), object_->path()));
        return;
    }
    schedule(operation, delay);
}

void Component::schedule(std::string_view operation, double delay) {
    const TypeInfo* info = type_info();
    if (!info || !info->find_operation(operation)) {
        debug_log::error(fmt::format("{} on \"{}\": cannot schedule unknown operation \"{}\"",
                                     type_name(), object_->path(), operation));
        return;
    }
    Engine& e = engine();
    // At game time 12.0, a delay of 1.5 books the run for 13.5.
    e.scheduler().schedule(*this, std::string(operation), e.time().game_time() + delay);
}

// An override that calls this base version takes its component out of the frame loop too, since
// the flag is cleared here and not set again.
void Component::on_update() {
    takes_update_ = false;
    engine().note_running_changed();
}

void Component::on_gui() {
    takes_gui_ = false;
    engine().note_running_changed();
}

void Component::start_sequence(Sequence sequence) {
    if (sequence.done())
        return;
    if (!std::exchange(uses_sequences_, true))
        engine().note_running_changed();
    auto handle = sequence.handle();
    handle.promise().time = &engine().time();
    // Listed before its first run, so that a stop_sequences call from inside the sequence finds it
    // and marks it.
    sequences_.push_back({std::move(sequence)});
    // A running sequence may start another. The inner call must then leave resuming_ true, or it
    // would erase entries from the list that resume_due_sequences is still walking.
    bool was_resuming = std::exchange(resuming_, true);
    handle.resume();
    resuming_ = was_resuming;
    if (!resuming_)
        drop_finished_sequences();
}

void Component::stop_sequences() {
    if (resuming_) {
        // A sequence of this component is running right now and its frame must outlive this
        // call: mark them all, and drop them once it has suspended.
        for (auto& running : sequences_)
            running.stopped = true;
        return;
    }
    sequences_.clear();
}

size_t Component::sequence_count() const {
    return static_cast<size_t>(std::count_if(sequences_.begin(), sequences_.end(),
                                             [](const auto& s) { return !s.finished(); }));
}

void Component::drop_finished_sequences() {
    std::erase_if(sequences_, [](const auto& s) { return s.finished(); });
}

void Component::resume_due_sequences() {
    const Time& time = engine().time();
    resuming_ = true;
    // Index loop: a resumed sequence may start another, which appends.
    for (size_t i = 0; i < sequences_.size(); ++i) {
        if (sequences_[i].stopped || !sequences_[i].sequence.due(time))
            continue;
        // The handle is copied out because the resumed body may append to sequences_ and move its
        // elements.
        auto handle = sequences_[i].sequence.handle();
        handle.resume();
    }
    resuming_ = false;
    drop_finished_sequences();
}

void Component::deliver_trigger_enter(SceneObject& entering) {
    if (is_running())
        on_trigger_enter(entering);
}

void Component::refresh_lifecycle() {
    if (!alive() || !object_->scene().live() || !object_->active_in_hierarchy()) {
        if (activated_) {
            engine().note_running_changed();
            // Cleared before the hook, so a refresh caused by on_deactivate does not deactivate a
            // second time.
            activated_ = false;
            stop_sequences();
            on_deactivate();
        }
        return;
    }
    // Creation needs only an active object in a live scene: a disabled component is created too,
    // but not activated.
    if (!created_) {
        created_ = true;
        on_create();
        // Creation may have hidden the object or disabled the component.
        if (!is_running() && !activated_)
            return;
    }
    bool running = is_running();
    if (running != activated_)
        engine().note_running_changed();
    if (running && !activated_) {
        activated_ = true;
        on_activate();
        if (!started_)
            engine().queue_start(*this);
    } else if (!running && activated_) {
        activated_ = false;
        stop_sequences();
        on_deactivate();
    }
}

// A component disabled after it was queued is skipped here with started_ still false, so its next
// activation queues it again.
void Component::run_start() {
    if (started_ || !is_running())
        return;
    started_ = true;
    on_start();
}

void Component::run_update() {
    if (started_ && is_running())
        on_update();
}

void Component::run_gui() {
    if (started_ && is_running())
        on_gui();
}

void Component::mark_destroyed() {
    if (!alive())
        return;
    if (activated_) {
        engine().note_running_changed();
        activated_ = false;
        stop_sequences();
        on_deactivate();
    }
    // Comes last, so that alive() still holds while on_deactivate runs.
    mark_dead();
}

}  // namespace lakerace
