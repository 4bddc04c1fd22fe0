/*
 * Reads the listed scenes, then the listed templates, each into a throwaway scene, and keeps one
 * error per broken file. If the build list itself does not open, its first error is the whole
 * result.
 */
#include "app/content_check.h"

#include "platform/assets/asset_source.h"
#include "platform/content/content_loader.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace lakerace {

std::vector<ContentError> first_error_of_each_file(std::shared_ptr<const AssetSource> assets) {
    FakeClock clock;
    Engine scratch_engine(clock);
    ContentLoader loader(std::move(assets));
    std::vector<ContentError> found = loader.open();
    if (!found.empty())
        return {found.front()};
    // found is empty at this point, and each call adds at most one entry: a file with three errors
    // adds its first, a clean one adds nothing.
    auto check = [&](const std::string& name, auto read) {
        Scene scratch(scratch_engine, name);
        std::vector<ContentError> errors = read(scratch);
        if (!errors.empty())
            found.push_back(errors.front());
    };
    for (const std::string& name : loader.build_list().scenes())
        check(name, [&](Scene& scene) { return loader.read_scene(name, scene); });
    for (const std::string& name : loader.build_list().templates())
        check(name, [&](Scene& scene) { return loader.read_template(name, scene); });
    return found;
}

}  // namespace lakerace
