// The scenario-script commands of the time trial: spoiling a car's ghost file as a crash or a
// bad disk might, and checking what the data directory holds for it.
#pragma once

namespace lakerace {

class ScriptCommands;

void register_trial_script_commands(ScriptCommands& commands);

}  // namespace lakerace
