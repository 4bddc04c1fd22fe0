/*
 * Advances the game one frame at a time for a script and turns the paths and type names of its
 * lines into live objects and components. The lookups build on one another: a component is sought
 * on the object its path leads to, once that path has passed a check of its form. They return
 * nullptr on failure and write the status then, leaving it untouched on success, so callers pass
 * in a status that starts as success.
 */
#include "platform/script/script_context.h"

#include <fmt/format.h>

#include "platform/core/scene.h"
#include "platform/core/type_registry.h"

namespace lakerace {

ScriptContext::ScriptContext(Engine& engine, FakeClock& clock, PrefsStore& prefs,
                             CapturingSink& log)
    : engine_(engine), clock_(clock), prefs_(prefs), log_(log) {}

void ScriptContext::frame() {
    // Moves first, so the before steps and the engine see the new frame's time.
    clock_.advance(frame_seconds_);
    // A step must not add to the list being run: growing the vector would invalidate the loop.
    for (const auto& step : before_frame_)
        step();
    engine_.run_frame();
    for (const auto& step : after_frame_)
        step();
    ++frames_run_;
}

void ScriptContext::before_each_frame(std::function<void()> step) {
    before_frame_.push_back(std::move(step));
}

void ScriptContext::after_each_frame(std::function<void()> step) {
    after_frame_.push_back(std::move(step));
}

Status ScriptContext::check_path(std::string_view path) {
    // A lone "/" is refused too, so find_object has a non-empty rest after dropping the slash.
    if (path.size() >= 2 && path.front() == '/')
        return Status::success();
    return Status::failure(fmt::format(
        "\"{}\" is not an object path; write it from the root, like \"/Canvas/Title\"", path));
}

SceneObject* ScriptContext::find_object(std::string_view path, Status& status) const {
    if (Status checked = check_path(path); !checked.ok()) {
        status = checked;
        return nullptr;
    }
    std::string_view inner = path.substr(1);
    SceneManager& scenes = engine_.scenes();
    // The current scene wins when both it and the persistent one hold the path; with no scene
    // loaded the persistent one is still searched.
    SceneObject* found = scenes.active() ? scenes.active()->find(inner) : nullptr;
    if (!found)
        found = scenes.persistent().find(inner);
    if (!found) {
        status = Status::failure(fmt::format(
            "no object at \"{}\" in scene \"{}\" or among the objects kept across scenes", path,
            scenes.active() ? scenes.active()->name() : std::string("(none loaded)")));
    }
    return found;
}

Component* ScriptContext::find_component(SceneObject& object, std::string_view type_name,
                                         Status& status) const {
    const TypeInfo* info = type_registry().find(type_name);
    if (!info) {
        status = Status::failure(fmt::format("unknown component type \"{}\"", type_name));
        return nullptr;
    }
    for (const auto& component : object.components()) {
        // Compares the type exactly, and the first live match in component order wins.
        if (component->alive() && component->type_info() == info)
            return component.get();
    }
    status = Status::failure(fmt::format("\"/{}\" has no {}", object.path(), info->name));
    return nullptr;
}

Component* ScriptContext::find_component_at(std::string_view path, std::string_view type_name,
                                            Status& status) const {
    SceneObject* object = find_object(path, status);
    return object ? find_component(*object, type_name, status) : nullptr;
}

}  // namespace lakerace
