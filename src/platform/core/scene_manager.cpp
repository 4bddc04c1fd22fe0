/*
 * Swaps the active scene by name while a persistent scene lives on beside it. Both an immediate
 * load and a queued request end in replace_active, which checks the build list, has the source
 * fill a new Scene and only then ends the old one. Templates are built in a staging scene before
 * their roots join the active one. Searches and sweeps take the active scene first, then the
 * persistent one.
 */
#include "platform/core/scene_manager.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace lakerace {

namespace {

constexpr const char* kPersistentSceneName = "(kept across scenes)";

Status refused(std::string_view name) {
    return Status::failure(
        fmt::format("scene \"{}\" is not in the build list; staying in the current scene", name));
}

}  // namespace

SceneManager::SceneManager(Engine& engine)
    : engine_(engine), persistent_(std::make_unique<Scene>(engine, kPersistentSceneName)) {
    persistent_->go_live();
}

// The active scene ends first, so its components can still reach kept objects while they are being
// destroyed.
SceneManager::~SceneManager() {
    if (active_)
        active_->destroy_all();
    persistent_->destroy_all();
}

bool SceneManager::in_build_list(std::string_view name) const {
    return std::find(build_list_.begin(), build_list_.end(), name) != build_list_.end();
}

Status SceneManager::load_now(std::string_view name) {
    Status status = replace_active(name);
    if (!status.ok())
        debug_log::error(status.message());
    return status;
}

// Only a copy of the name is stored, so a later request replaces an earlier one, while a refused
// name leaves the earlier request standing.
Status SceneManager::request_switch(std::string_view name) {
    if (!in_build_list(name)) {
        Status status = refused(name);
        debug_log::error(status.message());
        return status;
    }
    requested_ = std::string(name);
    return Status::success();
}

void SceneManager::apply_requested_switch() {
    if (requested_.empty())
        return;
    // Emptied before the load, so a switch requested by the new scene while it goes live is kept
    // for the next call instead of being wiped.
    std::string name = std::exchange(requested_, {});
    (void)load_now(name);
}

Status SceneManager::replace_active(std::string_view name) {
    if (!in_build_list(name))
        return refused(name);
    if (!source_)
        return Status::failure(fmt::format("no scene source to load \"{}\" from", name));
    auto scene = std::make_unique<Scene>(engine_, std::string(name));
    Status built = source_->build_scene(name, *scene);
    // The old scene is untouched up to here; on failure the partly built one is freed on return.
    if (!built.ok()) {
        return Status::failure(
            fmt::format("scene \"{}\" was not loaded: {}", name, built.message()));
    }
    if (active_)
        active_->destroy_all();
    // Set before go_live, so that what the new scene's components instantiate lands in the new
    // scene.
    active_ = std::move(scene);
    ++loads_;
    active_->go_live();
    return Status::success();
}

// A scene owns only roots, so the whole tree around `object` moves. Calling it again for a kept
// object does nothing.
void SceneManager::keep_across_switches(SceneObject& object) {
    SceneObject* root = &object;
    while (root->parent())
        root = root->parent();
    if (&root->scene() == persistent_.get())
        return;
    persistent_->adopt_root(root->scene().take_root(*root));
}

Handle<SceneObject> SceneManager::instantiate(std::string_view template_name) {
    if (!active_ || !source_) {
        debug_log::error(
            fmt::format("template \"{}\" cannot be created: no scene is loaded", template_name));
        return {};
    }
    Scene staging(engine_, "(template)");
    Status built = source_->build_template(template_name, staging);
    if (!built.ok() || staging.roots_.empty()) {
        debug_log::error(fmt::format("template \"{}\" cannot be created: {}", template_name,
                                     built.ok() ? "it holds no object" : built.message()));
        return {};
    }
    // A handle, because the refreshes below may destroy the object; the caller then gets an empty
    // one.
    Handle<SceneObject> first(staging.roots_.front().get());
    std::vector<SceneObject*> adopted;
    // Every root moves before any is refreshed: with roots A and B, both are in the active scene
    // when A's components first run.
    while (!staging.roots_.empty()) {
        adopted.push_back(staging.roots_.front().get());
        active_->adopt_root(staging.take_root(*staging.roots_.front()));
    }
    for (SceneObject* object : adopted)
        object->refresh_lifecycle();
    return first;
}

SceneObject* SceneManager::find_with_tag(std::string_view tag) const {
    SceneObject* found = nullptr;
    for_each_object([&](SceneObject& object) {
        // The visit cannot stop early, so `!found` is what keeps the first match.
        if (!found && object.tag() == tag && object.active_in_hierarchy())
            found = &object;
    });
    return found;
}

void SceneManager::for_each_object(const std::function<void(SceneObject&)>& visit) const {
    if (active_)
        active_->for_each_object(visit);
    persistent_->for_each_object(visit);
}

void SceneManager::sweep() {
    if (active_)
        active_->sweep();
    persistent_->sweep();
}

}  // namespace lakerace
