/*
 * Fills one command table with the engine, expectation, field and UI commands by calling their
 * registration functions in turn.
 */
#include "platform/script/builtin_script_commands.h"

namespace lakerace {

void register_builtin_script_commands(ScriptCommands& commands) {
    register_engine_script_commands(commands);
    register_expect_script_commands(commands);
    register_field_script_commands(commands);
    register_ui_script_commands(commands);
}

}  // namespace lakerace
