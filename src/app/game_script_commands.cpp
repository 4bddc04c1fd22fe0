/*
 * Hands one ScriptCommands to the builtin, race, trial, device, ads and analytics modules in turn,
 * and each adds its own commands to it. The caller owns the object, and nothing is kept here
 * between calls.
 */
#include "app/game_script_commands.h"

#include "ads/ads_script_commands.h"
#include "analytics/analytics_script_commands.h"
#include "platform/script/device_script_commands.h"
#include "platform/script/builtin_script_commands.h"
#include "platform/script/script_commands.h"
#include "race/race_script_commands.h"
#include "trial/trial_script_commands.h"

namespace lakerace {

void register_game_script_commands(ScriptCommands& commands) {
    register_builtin_script_commands(commands);
    register_race_script_commands(commands);
    register_trial_script_commands(commands);
    register_device_script_commands(commands);
    register_ads_script_commands(commands);
    register_analytics_script_commands(commands);
}

}  // namespace lakerace
