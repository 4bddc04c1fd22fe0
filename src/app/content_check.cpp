/*
 * Checks the listed files one per `next` call, so the caller can spread the reading out. The first
 * call also opens the build list; if that fails, its first error is the only result and later
 * calls return false.
 */
#include "app/content_check.h"

#include "platform/assets/asset_source.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"

namespace lakerace {

bool menu_is_active(const SceneManager& scenes) {
    return scenes.active() && !scenes.build_list().empty() &&
           scenes.active()->name() == scenes.build_list().front();
}

ContentCheck::ContentCheck(std::shared_ptr<const AssetSource> assets)
    : scratch_engine_(clock_), loader_(std::move(assets)) {}

bool ContentCheck::next(std::vector<ContentError>& found) {
    if (!opened_) {
        opened_ = true;
        std::vector<ContentError> errors = loader_.open();
        if (!errors.empty()) {
            found.push_back(errors.front());
            unlisted_ = true;
            return true;
        }
    }
    if (unlisted_)
        return false;
    const std::vector<std::string>& scenes = loader_.build_list().scenes();
    const std::vector<std::string>& templates = loader_.build_list().templates();
    // One counter runs over both lists: with 3 scenes and 2 templates, `done_` 3 picks template 0
    // and 5 ends the check.
    if (done_ >= scenes.size() + templates.size())
        return false;
    const bool is_scene = done_ < scenes.size();
    const std::string& name = is_scene ? scenes[done_] : templates[done_ - scenes.size()];
    ++done_;
    Scene scratch(scratch_engine_, name);
    std::vector<ContentError> errors =
        is_scene ? loader_.read_scene(name, scratch) : loader_.read_template(name, scratch);
    if (!errors.empty())
        found.push_back(errors.front());
    // True even for a broken file, so one error doesn't end the check.
    return true;
}

}  // namespace lakerace
