/*
 * Passes one TypeRegistry to each module's register function, the platform modules first and then
 * the game's own. The registry belongs to the caller: main fills it before reading the command
 * line, so the types are in place for whichever command then runs.
 */
#include "app/game_types.h"

#include "ads/ads_types.h"
#include "analytics/analytics_types.h"
#include "garage/garage_types.h"
#include "menu/menu_types.h"
#include "platform/audio/audio_types.h"
#include "platform/core/type_registry.h"
#include "platform/physics/physics_types.h"
#include "platform/render/render_types.h"
#include "platform/ui/ui_types.h"
#include "platform/vehicle/vehicle_types.h"
#include "race/race_types.h"
#include "trial/trial_types.h"

namespace lakerace {

void register_game_types(TypeRegistry& registry) {
    register_ui_types(registry);
    register_audio_types(registry);
    register_physics_types(registry);
    register_vehicle_types(registry);
    register_render_types(registry);
    register_race_types(registry);
    register_trial_types(registry);
    register_menu_types(registry);
    register_garage_types(registry);
    register_ads_types(registry);
    register_analytics_types(registry);
}

}  // namespace lakerace
