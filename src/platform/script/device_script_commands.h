// The scenario-script commands that set up the phone a script runs on (reachability, model,
// memory, API level) and check what the game asked of it (links opened, the screen kept awake).
#pragma once

namespace lakerace {

class ScriptCommands;

void register_device_script_commands(ScriptCommands& commands);

}  // namespace lakerace
