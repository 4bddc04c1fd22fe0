// The one place the program registers the scenario-script commands of every module; each
// module adds one line here.
#pragma once

namespace lakerace {

class ScriptCommands;

void register_game_script_commands(ScriptCommands& commands);

}  // namespace lakerace
