// An engine with Bullet physics installed and the physics and vehicle types registered.
#pragma once

#include "platform/core/scene_object.h"
#include "platform/physics/bullet_physics.h"
#include "platform/physics/physics_types.h"
#include "platform/vehicle/vehicle_types.h"
#include "support/engine_fixture.h"
#include "test_track.h"

namespace lakerace::testing {

class VehicleFixture : public EngineFixture {
  protected:
    VehicleFixture() : physics_(BulletPhysics::install(engine_)) {
        register_physics_types(type_registry());
        register_vehicle_types(type_registry());
    }

    // Loads a scene "test" built by `build`.
    void load(CodeSceneSource::Builder build) {
        add_scene("test", std::move(build));
        ASSERT_TRUE(engine_.scenes().load_now("test").ok());
    }

    BulletPhysics& physics_;
};

}  // namespace lakerace::testing
