/*
 * Stores code callbacks and content bindings in one ordered list and runs them from invoke(). A
 * binding is resolved by name at each call: first its target object, then a live component whose
 * registered type name matches, then the operation through the type registry. Failures along that
 * path end in an error line rather than a return value, so the calls after them still run.
 */
#include "platform/core/event_hook.h"

#include <fmt/format.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"

namespace lakerace {

void EventHook::add(std::function<void()> call) {
    calls_.emplace_back(std::move(call));
}

void EventHook::add_binding(HookBinding binding) {
    calls_.emplace_back(std::move(binding));
}

namespace {

Component* find_instance(const SceneObject& near, std::string_view component_type) {
    Component* found = nullptr;
    // The walk has no early exit; the !found test is what keeps the first match. `near` only
    // serves to reach the engine.
    near.scene().engine().scenes().for_each_object([&](SceneObject& object) {
        for (const auto& component : object.components()) {
            if (!found && component->alive() && component->type_name() == component_type)
                found = component.get();
        }
    });
    return found;
}

void call_operation(Component& component, const HookBinding& binding) {
    Status status = type_registry().invoke(component, binding.operation, binding.argument);
    if (!status.ok())
        debug_log::error(status.message());
}

void invoke_binding(const HookBinding& binding) {
    // Needed for any_instance bindings too, since the search for an instance reaches the engine
    // through the target.
    SceneObject* target = binding.target.get();
    if (!target) {
        debug_log::error(fmt::format("event hook: the target of {}.{} is gone",
                                     binding.component_type, binding.operation));
        return;
    }
    if (binding.any_instance) {
        if (Component* instance = find_instance(*target, binding.component_type))
            call_operation(*instance, binding);
        else
            debug_log::error(fmt::format("event hook: no {} is loaded for {}",
                                         binding.component_type, binding.operation));
        return;
    }
    for (const auto& component : target->components()) {
        if (component->alive() && component->type_name() == binding.component_type) {
            call_operation(*component, binding);
            // Only the first matching component is called. Returning at once also keeps the loop
            // from going on over a component list that the operation may have changed.
            return;
        }
    }
    debug_log::error(fmt::format("event hook: \"{}\" has no {} for {}", target->path(),
                                 binding.component_type, binding.operation));
}

}  // namespace

void EventHook::invoke() const {
    // A copy: a call may change this hook (a button rebinding itself, say).
    auto calls = calls_;
    for (const Call& call : calls) {
        if (auto code = std::get_if<std::function<void()>>(&call)) {
            (*code)();
        } else {
            invoke_binding(std::get<HookBinding>(call));
        }
    }
}

std::vector<HookBinding> EventHook::bindings() const {
    std::vector<HookBinding> result;
    for (const Call& call : calls_) {
        if (auto binding = std::get_if<HookBinding>(&call))
            result.push_back(*binding);
    }
    return result;
}

}  // namespace lakerace
