// Loads scenes by name from the build list, switches between them after the current frame,
// keeps surviving objects, creates object templates and finds objects and components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/scene.h"
#include "platform/core/status.h"

namespace lakerace {

class Engine;

// Where scenes and templates come from: content files, or code in tests.
class SceneSource {
  public:
    virtual ~SceneSource() = default;
    // Fills `scene` (not yet live) with the named scene's objects.
    virtual Status build_scene(std::string_view name, Scene& scene) = 0;
    // Adds the named template's root object(s) to `staging` (not yet live).
    virtual Status build_template(std::string_view name, Scene& staging) = 0;
};

class SceneManager {
  public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void set_source(std::unique_ptr<SceneSource> source) { source_ = std::move(source); }
    SceneSource* source() const { return source_.get(); }
    // The scenes that may be loaded, in order; the first is where the app starts.
    void set_build_list(std::vector<std::string> names) { build_list_ = std::move(names); }
    const std::vector<std::string>& build_list() const { return build_list_; }
    bool in_build_list(std::string_view name) const;

    // Replaces the current scene now. A failure (unknown name, broken content) is logged and
    // leaves the current scene running.
    Status load_now(std::string_view name);
    // Asks for a switch after the current frame; the last request of a frame wins. A name
    // outside the build list is refused at once.
    Status request_switch(std::string_view name);
    bool switch_requested() const { return !requested_.empty(); }

    Scene* active() const { return active_.get(); }
    // How many scenes have been loaded so far: each load, the first too, makes it one more
    // before the scene goes live.
    size_t loads() const { return loads_; }
    // Holds the objects that survive every switch.
    Scene& persistent() const { return *persistent_; }
    // Moves the root of `object` into the persistent scene.
    void keep_across_switches(SceneObject& object);

    // Creates a copy of the named template in the active scene; empty (with a log line) when
    // the template cannot be built or no scene is loaded.
    Handle<SceneObject> instantiate(std::string_view template_name);

    // The first object active in the hierarchy whose tag equals `tag`, across loaded scenes.
    SceneObject* find_with_tag(std::string_view tag) const;
    // The first live (not destroyed) component of type T across loaded scenes, active or not.
    template <class T>
    T* find_component() const;
    // Visits the active scene, then the persistent one.
    void for_each_object(const std::function<void(SceneObject&)>& visit) const;

  private:
    friend class Engine;

    void apply_requested_switch();
    void sweep();
    Status replace_active(std::string_view name);

    Engine& engine_;
    std::unique_ptr<SceneSource> source_;
    std::vector<std::string> build_list_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::string requested_;
    size_t loads_ = 0;
};

template <class T>
T* SceneManager::find_component() const {
    T* found = nullptr;
    for_each_object([&](SceneObject& object) {
        if (!found)
            found = object.get_component<T>();
    });
    return found;
}

}  // namespace lakerace
