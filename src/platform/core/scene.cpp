/*
 * Owns a scene's root objects and walks, starts, destroys and frees the trees below them.
 * Destruction has two stages: destroy_all only marks objects dead, and sweep later frees the dead
 * ones, so raw pointers stay usable in between. Roots move between scenes through take_root and
 * adopt_root, which hand over ownership and tell the engine that the running set changed.
 */
#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace lakerace {

Scene::Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

Scene::~Scene() = default;

SceneObject& Scene::create_object(std::string name) {
    roots_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& created = *roots_.back();
    created.refresh_lifecycle();
    return created;
}

// Follows only the first live root with a matching name. With two roots named "A", "A/B" gives
// nullptr if the first has no "B", even if the second does.
SceneObject* Scene::find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (!root->alive() || root->name() != first)
            continue;
        if (slash == std::string_view::npos)
            return root.get();
        return root->find_child(path.substr(slash + 1));
    }
    return nullptr;
}

namespace {

void visit_tree(SceneObject& object, const std::function<void(SceneObject&)>& visit) {
    if (!object.alive())
        return;
    visit(object);
    for (SceneObject* child : object.live_children())
        visit_tree(*child, visit);
}

void sweep_tree(std::vector<std::unique_ptr<SceneObject>>& objects) {
    std::erase_if(objects, [](const auto& o) { return !o->alive(); });
}

}  // namespace

// Walks a copy of the root list, so a visitor may add roots without upsetting the loop; those new
// roots are not visited.
void Scene::for_each_object(const std::function<void(SceneObject&)>& visit) const {
    std::vector<SceneObject*> roots;
    for (const auto& root : roots_)
        roots.push_back(root.get());
    for (SceneObject* root : roots)
        visit_tree(*root, visit);
}

void Scene::go_live() {
    live_ = true;
    // Handles over the roots as built: a creation step may move its root to the kept objects,
    // which takes it out of roots_, or add new roots, which run their own lifecycle.
    std::vector<Handle<SceneObject>> roots;
    for (const auto& root : roots_)
        roots.emplace_back(root.get());
    for (auto& root : roots) {
        if (SceneObject* object = root.get())
            object->refresh_lifecycle();
    }
}

// Uses an index loop because marking a root can run code that adds roots, which would invalidate
// iterators; the late arrivals are destroyed too.
void Scene::destroy_all() {
    for (size_t i = 0; i < roots_.size(); ++i)
        roots_[i]->mark_destroyed();
    live_ = false;
}

void Scene::sweep() {
    // Dead roots go first, taking their whole subtrees with them. Each surviving object then drops
    // its dead children before the walk lists them, so no freed child is visited.
    sweep_tree(roots_);
    for_each_object([](SceneObject& object) { sweep_tree(object.children_); });
}

// `root` must be one of this scene's roots. Its scene pointer still names this scene until
// adopt_root changes it.
std::unique_ptr<SceneObject> Scene::take_root(SceneObject& root) {
    auto it =
        std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &root; });
    std::unique_ptr<SceneObject> taken = std::move(*it);
    roots_.erase(it);
    engine_.note_running_changed();
    return taken;
}

void Scene::adopt_root(std::unique_ptr<SceneObject> root) {
    root->set_scene(*this);
    roots_.push_back(std::move(root));
    engine_.note_running_changed();
}

}  // namespace lakerace
