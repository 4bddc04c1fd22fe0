// An object placed in a scene: name, tag, active flag, parent and children, transform and
// components. Its scene (or its parent) owns it; everything else holds a Handle.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/transform.h"

namespace lakerace {

class Scene;

class SceneObject final : public HandleTarget {
  public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }

    bool active_self() const { return active_self_; }
    // Active itself and every ancestor active.
    bool active_in_hierarchy() const;
    // Shows or hides the object and its children; their components activate or deactivate.
    void set_active(bool active);

    Scene& scene() const { return *scene_; }
    SceneObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    // Live children only, in order.
    std::vector<SceneObject*> live_children() const;
    // The live child named `name`, or a descendant by a "a/b/c" path.
    SceneObject* find_child(std::string_view path) const;
    // "Root/Child/Grandchild".
    std::string path() const;

    SceneObject& add_child(std::string name);
    // Moves this object under `new_parent` (nullptr: a root of its scene), keeping its local
    // transform. Refused when `new_parent` is this object or below it, or in another scene.
    bool set_parent(SceneObject* new_parent);

    template <class T>
    T& add_component();
    // Adds a component made elsewhere (the type registry's factory).
    Component& add_component(std::unique_ptr<Component> component);
    // The first live component of type T (or derived from it).
    template <class T>
    T* get_component() const;
    template <class T>
    std::vector<T*> get_components() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Local transform, relative to the parent.
    Transform& local() { return local_; }
    const Transform& local() const { return local_; }
    glm::mat4 world_matrix() const;
    glm::vec3 world_position() const;
    glm::quat world_rotation() const;
    void set_world_position(glm::vec3 position);
    void set_world_rotation(glm::quat rotation);
    // Turns the object about one of its own axes.
    void rotate(Axis axis, float degrees);

    // Takes no further part at once (handles read empty, its components stop); the memory
    // goes at the end of the frame. Children go with it.
    void destroy();
    bool destroyed() const { return !alive(); }

    // Counts every change of any object's parent or scene, and every destruction, in this
    // process: while it stands still, every object hangs where it did.
    static uint64_t hierarchy_changes() { return hierarchy_changes_.load(); }

  private:
    static inline std::atomic<uint64_t> hierarchy_changes_{0};
    friend class Scene;
    friend class SceneManager;

    // Runs the lifecycle of every component here and below after an activation change.
    void refresh_lifecycle();
    void mark_destroyed();
    void set_scene(Scene& scene);
    std::unique_ptr<SceneObject> take_child(SceneObject& child);

    Scene* scene_;
    SceneObject* parent_ = nullptr;
    std::string name_;
    std::string tag_;
    bool active_self_ = true;
    Transform local_;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T& SceneObject::add_component() {
    return static_cast<T&>(add_component(std::make_unique<T>()));
}

template <class T>
T* SceneObject::get_component() const {
    for (const auto& component : components_) {
        if (!component->alive())
            continue;
        if (auto typed = dynamic_cast<T*>(component.get()))
            return typed;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::get_components() const {
    std::vector<T*> result;
    for (const auto& component : components_) {
        if (!component->alive())
            continue;
        if (auto typed = dynamic_cast<T*>(component.get()))
            result.push_back(typed);
    }
    return result;
}

}  // namespace lakerace
