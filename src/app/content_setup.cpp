/*
 * Locates the content directory and connects an engine to its content; the overload taking a
 * directory wraps it in an asset source and hands over to the other.
 */
#include "app/content_setup.h"

#include "platform/assets/content_root.h"
#include "platform/assets/directory_asset_source.h"
#include "platform/audio/headless_audio.h"
#include "platform/content/content_loader.h"
#include "platform/core/engine.h"

namespace lakerace {

std::filesystem::path default_content_dir() {
    return find_content_root(running_binary()).value_or(std::filesystem::path());
}

std::vector<ContentError> attach_content(Engine& engine, std::shared_ptr<AssetSource> assets) {
    // The loader gets its own copy of the shared pointer, because assets is moved into the
    // services below.
    auto loader = std::make_unique<ContentLoader>(assets);
    std::vector<ContentError> errors = loader->open();
    if (!errors.empty())
        return errors;
    engine.services().provide<AssetSource>(std::move(assets));
    // The build list has to be taken before the loader is moved into the engine on the next line,
    // which leaves loader null.
    engine.scenes().set_build_list(loader->build_list().scenes());
    engine.scenes().set_source(std::move(loader));
    if (!engine.services().find<AudioBackend>())
        engine.services().provide<AudioBackend>(std::make_shared<HeadlessAudio>());
    return errors;
}

std::vector<ContentError> attach_content(Engine& engine, const std::filesystem::path& root) {
    return attach_content(engine, std::make_shared<DirectoryAssetSource>(root));
}

}  // namespace lakerace
