#include "app/content_setup.h"

#include <memory>

#include "platform/audio/headless_audio.h"
#include "platform/content/content_loader.h"
#include "platform/core/engine.h"

namespace lakerace {

std::filesystem::path default_content_dir() {
    return LAKERACE_CONTENT_DIR;
}

std::vector<ContentError> attach_content(Engine& engine, const std::filesystem::path& root) {
    auto loader = std::make_unique<ContentLoader>(root);
    std::vector<ContentError> errors = loader->open();
    if (!errors.empty())
        return errors;
    engine.scenes().set_build_list(loader->build_list().scenes());
    engine.scenes().set_source(std::move(loader));
    engine.services().provide<AudioBackend>(std::make_shared<HeadlessAudio>());
    return errors;
}

}  // namespace lakerace
