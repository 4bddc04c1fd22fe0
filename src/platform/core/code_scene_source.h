// Scenes and templates built by functions: for tests, and for the app until content loads.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/core/scene_manager.h"

namespace lakerace {

// Keeps one builder function per name and runs it on the Scene it is handed when that name is
// asked for. Scenes and templates sit in separate maps, so one name can serve both; the two
// overrides differ only in the map and the word they pass to the shared build().
class CodeSceneSource final : public SceneSource {
  public:
    using Builder = std::function<void(Scene&)>;

    // Adding a name again replaces its builder.
    void add_scene(std::string name, Builder build) { scenes_[std::move(name)] = std::move(build); }
    void add_template(std::string name, Builder build) {
        templates_[std::move(name)] = std::move(build);
    }

    Status build_scene(std::string_view name, Scene& scene) override {
        return build(scenes_, "scene", name, scene);
    }
    Status build_template(std::string_view name, Scene& staging) override {
        return build(templates_, "template", name, staging);
    }

  private:
    using Builders = std::map<std::string, Builder, std::less<>>;

    static Status build(const Builders& builders, const char* what, std::string_view name,
                        Scene& into) {
        auto it = builders.find(name);
        if (it == builders.end()) {
            return Status::failure(std::string("no ") + what + " named \"" + std::string(name) +
                                   "\"");
        }
        // Calling an empty std::function throws, so an empty builder is skipped: the build
        // succeeds and leaves the scene as it was.
        if (it->second)
            it->second(into);
        return Status::success();
    }

    Builders scenes_;
    Builders templates_;
};

}  // namespace lakerace
