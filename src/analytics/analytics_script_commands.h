// The scenario-script commands that reach analytics: the outcome of the analytics SDK's
// dependency check, holding it back, the handler's enabled flag and the events written.
#pragma once

namespace lakerace {

class ScriptCommands;
class ScriptContext;

void register_analytics_script_commands(ScriptCommands& commands);

// After each frame of `context`, waits for the dependency checks under way (unless a script
// holds them), so a check started in a frame has reported before the next line of the script.
// Does nothing without the local analytics SDK.
void settle_analytics_checks_each_frame(ScriptContext& context);

}  // namespace lakerace
