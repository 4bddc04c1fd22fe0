// The scenario-script commands that reach the race: the class-wide fields, a computer driver's
// lap counter, a rigid body's kinematic switch and the steps scheduled by name.
#pragma once

namespace lakerace {

class ScriptCommands;

void register_race_script_commands(ScriptCommands& commands);

}  // namespace lakerace
