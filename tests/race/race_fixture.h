// A race test engine: the race's types registered, an in-memory prefs store as the game's store,
// and every class-wide field at its program-start value before and after each test.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_types.h"
#include "platform/core/type_registry.h"
#include "platform/physics/physics_types.h"
#include "platform/prefs/memory_prefs_store.h"
#include "platform/ui/ui_types.h"
#include "platform/vehicle/vehicle_types.h"
#include "race/race_types.h"
#include "support/engine_fixture.h"

namespace lakerace::testing {

class RaceFixture : public EngineFixture {
  protected:
    RaceFixture() {
        register_ui_types(type_registry());
        register_audio_types(type_registry());
        register_physics_types(type_registry());
        register_vehicle_types(type_registry());
        register_race_types(type_registry());
        engine_.services().provide<PrefsStore>(prefs_);
    }

    // Loads scene `name` and runs the frame in which its components first start.
    void enter(const std::string& name) {
        ASSERT_TRUE(engine_.scenes().load_now(name).ok());
        frame();
    }

    std::shared_ptr<MemoryPrefsStore> prefs_ = std::make_shared<MemoryPrefsStore>();
};

}  // namespace lakerace::testing
