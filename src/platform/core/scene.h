// A loaded scene: it owns its root objects. Built first, then made live, which runs the
// creation and activation of every component in scene order.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/scene_object.h"

namespace lakerace {

class Engine;

class Scene {
  public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Engine& engine() const { return engine_; }
    // Live scenes run their components; a scene being built does not yet.
    bool live() const { return live_; }

    SceneObject& create_object(std::string name);
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    // The live object at "Root/Child/..." or nullptr.
    SceneObject* find(std::string_view path) const;
    // Visits every live object depth first, parents before children, in scene order.
    void for_each_object(const std::function<void(SceneObject&)>& visit) const;

  private:
    friend class SceneManager;
    friend class SceneObject;

    void go_live();
    // Deactivates and destroys every object (the scene is being unloaded).
    void destroy_all();
    // Frees the memory of destroyed objects.
    void sweep();
    std::unique_ptr<SceneObject> take_root(SceneObject& root);
    void adopt_root(std::unique_ptr<SceneObject> root);

    Engine& engine_;
    std::string name_;
    bool live_ = false;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace lakerace
