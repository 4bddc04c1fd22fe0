// An object placed in a scene: name, tag, active flag, parent and children, transform and
// components. Its scene (or its parent) owns it; everything else holds a Handle.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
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
    // The first live component of type T (or derived from it). Each type is looked up once and
    // kept until a component joins or one of those found dies.
    template <class T>
    T* get_component() const;
    template <class T>
    std::vector<T*> get_components() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Local transform, relative to the parent. Taking the one to write counts as a move: the
    // world transforms here and below are worked out again when next asked for, so write
    // through it before asking.
    Transform& local() {
        moved();
        return local_;
    }
    const Transform& local() const { return local_; }
    // The world transforms, each worked out once after a move of this object or one above it.
    const glm::mat4& world_matrix() const;
    glm::vec3 world_position() const;
    glm::quat world_rotation() const;
    // A number that changes whenever the world transform may have changed: after a move of
    // this object or one above it, or a new parent.
    uint64_t world_version() const;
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

    // The live components of one type, each with its pointer as that type.
    struct TypedComponents {
        const std::type_info* type = nullptr;
        std::vector<std::pair<const Component*, void*>> found;
    };
    template <class T>
    const TypedComponents& typed_components() const;

    // What of the world transform is to be worked out again.
    enum Stale : uint8_t { kMatrix = 1, kRotation = 2, kVersion = 4, kAll = 7 };
    // Marks the world transforms of this object and all below it stale. An object all stale has
    // everything below it all stale too: working one out works out those above it first.
    void moved();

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
    mutable glm::mat4 world_matrix_{1.0f};
    mutable glm::quat world_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable uint64_t world_version_ = 0;
    mutable uint8_t stale_ = kAll;
    static inline uint64_t world_versions_ = 0;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::vector<TypedComponents> typed_;
};

template <class T>
T& SceneObject::add_component() {
    return static_cast<T&>(add_component(std::make_unique<T>()));
}

template <class T>
const SceneObject::TypedComponents& SceneObject::typed_components() const {
    auto kept = typed_.begin();
    while (kept != typed_.end() && kept->type != &typeid(T))
        ++kept;
    if (kept != typed_.end()) {
        bool all_alive = true;
        for (const auto& [component, as_type] : kept->found)
            all_alive = all_alive && component->alive();
        if (all_alive)
            return *kept;
        typed_.erase(kept);
    }
    TypedComponents& found = typed_.emplace_back();
    found.type = &typeid(T);
    for (const auto& component : components_) {
        if (!component->alive())
            continue;
        if (auto* typed = dynamic_cast<T*>(component.get()))
            found.found.emplace_back(component.get(),
                                     const_cast<void*>(static_cast<const void*>(typed)));
    }
    return found;
}

template <class T>
T* SceneObject::get_component() const {
    const TypedComponents& typed = typed_components<T>();
    return typed.found.empty() ? nullptr : static_cast<T*>(typed.found.front().second);
}

template <class T>
std::vector<T*> SceneObject::get_components() const {
    const TypedComponents& typed = typed_components<T>();
    std::vector<T*> result;
    result.reserve(typed.found.size());
    for (const auto& [component, as_type] : typed.found)
        result.push_back(static_cast<T*>(as_type));
    return result;
}

}  // namespace lakerace
