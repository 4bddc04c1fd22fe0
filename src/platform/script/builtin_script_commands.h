// The commands every scenario script has: prefs, scenes, frames and time, triggers, calls by
// name, buttons, and the expectations on objects, labels, fields, sound, prefs and the log.
#pragma once

namespace lakerace {

class ScriptCommands;

void register_builtin_script_commands(ScriptCommands& commands);

// The parts of it, one file each.
void register_engine_script_commands(ScriptCommands& commands);
void register_expect_script_commands(ScriptCommands& commands);
void register_field_script_commands(ScriptCommands& commands);
void register_ui_script_commands(ScriptCommands& commands);

}  // namespace lakerace
