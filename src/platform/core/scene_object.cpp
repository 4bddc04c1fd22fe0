/*
 * Keeps a tree of scene objects, each owning its components and children, and passes changes down
 * it. Changes to activity, parent or contents end in refresh_lifecycle, which lets components and
 * then children react. Transform changes only mark cached world values stale through moved(); the
 * world getters rebuild them when read, parents first. Destruction marks a subtree dead at once
 * and leaves its memory to a later sweep.
 */
#include "platform/core/scene_object.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace lakerace {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

bool SceneObject::active_in_hierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (!o->active_self_ || !o->alive())
            return false;
    }
    return true;
}

// Changes only this object's own flag. Children keep theirs, so switching a parent off and on
// again brings back just those that were active themselves.
void SceneObject::set_active(bool active) {
    if (active_self_ == active || !alive())
        return;
    active_self_ = active;
    refresh_lifecycle();
}

std::vector<SceneObject*> SceneObject::live_children() const {
    std::vector<SceneObject*> result;
    result.reserve(children_.size());
    for (const auto& child : children_) {
        if (child->alive())
            result.push_back(child.get());
    }
    return result;
}

// Matches one path step per call: for "Menu/Play/Label" it finds "Menu" here and asks it for
// "Play/Label". The first live child with the name decides; a later sibling of the same name is
// not tried.
SceneObject* SceneObject::find_child(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (const auto& child : children_) {
        if (!child->alive() || child->name_ != first)
            continue;
        if (slash == std::string_view::npos)
            return child.get();
        return child->find_child(path.substr(slash + 1));
    }
    return nullptr;
}

std::string SceneObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

SceneObject& SceneObject::add_child(std::string name) {
    auto child = std::make_unique<SceneObject>(*scene_, std::move(name));
    child->parent_ = this;
    SceneObject& added = *child;
    children_.push_back(std::move(child));
    added.refresh_lifecycle();
    return added;
}

// Null makes the object a root of its scene. The local transform is kept, so the world position
// may change. Moving under itself or a descendant, or into another scene, is refused before
// anything is touched.
bool SceneObject::set_parent(SceneObject* new_parent) {
    if (new_parent == parent_)
        return true;
    for (SceneObject* o = new_parent; o; o = o->parent_) {
        if (o == this)
            return false;
    }
    if (new_parent && new_parent->scene_ != scene_)
        return false;
    // Must run while parent_ still names the old owner. `self` alone keeps the object alive until
    // it is pushed into its new list.
    std::unique_ptr<SceneObject> self =
        parent_ ? parent_->take_child(*this) : scene_->take_root(*this);
    parent_ = new_parent;
    // Comes after the new parent_ is set, since cached world values of the whole subtree depended
    // on the old one.
    moved();
    ++hierarchy_changes_;
    scene_->engine().note_running_changed();
    if (new_parent) {
        new_parent->children_.push_back(std::move(self));
    } else {
        scene_->roots_.push_back(std::move(self));
    }
    refresh_lifecycle();
    return true;
}

// `child` must be a direct child of this object, as the search result is used unchecked. Its
// parent_ is left for the caller to set.
std::unique_ptr<SceneObject> SceneObject::take_child(SceneObject& child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const auto& c) { return c.get() == &child; });
    std::unique_ptr<SceneObject> taken = std::move(*it);
    children_.erase(it);
    return taken;
}

Component& SceneObject::add_component(std::unique_ptr<Component> component) {
    component->object_ = this;
    Component& added = *component;
    components_.push_back(std::move(component));
    typed_.clear();
    added.refresh_lifecycle();
    return added;
}

// Reading the parent's matrix also clears the parent's stale bit, so a fresh value never sits
// below a stale one of the same kind. moved() depends on this.
const glm::mat4& SceneObject::world_matrix() const {
    if (stale_ & kMatrix) {
        glm::mat4 local = local_.matrix();
        world_matrix_ = parent_ ? parent_->world_matrix() * local : local;
        stale_ &= ~kMatrix;
    }
    return world_matrix_;
}

// Needs only the parent's matrix, so this object's own is not rebuilt for it.
glm::vec3 SceneObject::world_position() const {
    return parent_ ? glm::vec3(parent_->world_matrix() * glm::vec4(local_.position, 1.0f))
                   : local_.position;
}

glm::quat SceneObject::world_rotation() const {
    if (stale_ & kRotation) {
        world_rotation_ = parent_ ? parent_->world_rotation() * local_.rotation : local_.rotation;
        stale_ &= ~kRotation;
    }
    return world_rotation_;
}

uint64_t SceneObject::world_version() const {
    if (stale_ & kVersion) {
        // The number returned is not used; the call clears the parent's version bit. Otherwise a
        // fully stale parent could stop moved() early and this object would keep its old version
        // after the parent moves.
        if (parent_)
            parent_->world_version();
        world_version_ = ++world_versions_;
        stale_ &= ~kVersion;
    }
    return world_version_;
}

void SceneObject::moved() {
    // Fully stale here means fully stale below, because each getter refreshes the parents too.
    // Repeated moves with no read in between therefore cost one walk of the subtree.
    if (stale_ == kAll)
        return;
    stale_ = kAll;
    for (const auto& child : children_)
        child->moved();
}

// Solves for the local position that the parent's matrix takes to `position`: under an unrotated,
// unscaled parent at x = 10, a world x of 12 is stored as 2.
void SceneObject::set_world_position(glm::vec3 position) {
    local_.position =
        parent_ ? glm::vec3(glm::inverse(parent_->world_matrix()) * glm::vec4(position, 1.0f))
                : position;
    moved();
}

void SceneObject::set_world_rotation(glm::quat rotation) {
    // The parent's inverse goes on the left, so that parent rotation times local gives `rotation`
    // back. Normalizing keeps rounding errors from building up.
    local_.rotation =
        glm::normalize(parent_ ? glm::inverse(parent_->world_rotation()) * rotation : rotation);
    moved();
}

// The turn is multiplied on the right, so `axis` is the object's own axis as already rotated, not
// the parent's.
void SceneObject::rotate(Axis axis, float degrees) {
    local_.rotation = glm::normalize(local_.rotation * axis_rotation(axis, degrees));
    moved();
}

// The object reads dead on return, but its memory stays until the engine sweeps late in the frame.
// A second call does nothing.
void SceneObject::destroy() {
    if (!alive())
        return;
    mark_destroyed();
    scene_->engine().note_destroyed();
}

void SceneObject::refresh_lifecycle() {
    // Handles, because a lifecycle call may add, remove or destroy components and children.
    std::vector<Handle<Component>> components;
    for (auto& component : components_)
        components.emplace_back(component.get());
    for (auto& component : components) {
        if (Component* c = component.get())
            c->refresh_lifecycle();
    }
    for (SceneObject* child : live_children()) {
        // Reads empty if an earlier sibling's lifecycle call destroyed this child, which is then
        // skipped.
        Handle<SceneObject> guard(child);
        if (guard)
            child->refresh_lifecycle();
    }
}

void SceneObject::mark_destroyed() {
    // Index loops: a deactivation call may add components or children.
    for (size_t i = 0; i < components_.size(); ++i)
        components_[i]->mark_destroyed();
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->mark_destroyed();
    ++hierarchy_changes_;
    // Last, so components and children still see this object alive while they are being marked.
    mark_dead();
}

// Descendants each hold their own scene pointer, so the whole subtree is updated.
void SceneObject::set_scene(Scene& scene) {
    scene_ = &scene;
    ++hierarchy_changes_;
    for (auto& child : children_)
        child->set_scene(scene);
}

}  // namespace lakerace
