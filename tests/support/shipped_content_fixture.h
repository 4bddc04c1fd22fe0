// A test engine running the game's own content: every game type registered, an in-memory prefs
// store, the platform services a script run has, and the committed content attached.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/content_setup.h"
#include "app/game_types.h"
#include "app/platform_services.h"
#include "platform/core/scene.h"
#include "platform/core/type_registry.h"
#include "platform/prefs/memory_prefs_store.h"
#include "support/engine_fixture.h"
#include "support/test_files.h"

namespace lakerace::testing {

class ShippedContentFixture : public EngineFixture {
  protected:
    ShippedContentFixture() {
        register_game_types(type_registry());
        engine_.services().provide<PrefsStore>(prefs_);
        install_platform_services(engine_, {.data_dir = {}, .offline = false, .scripted = true});
        content_errors_ = attach_content(engine_, default_content_dir());
    }

    SceneObject& at(const std::string& path) {
        SceneObject* object = active_scene().find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }

    std::shared_ptr<MemoryPrefsStore> prefs_ = std::make_shared<MemoryPrefsStore>();
    std::vector<ContentError> content_errors_;
};

}  // namespace lakerace::testing
