#include "app/game_script_commands.h"

#include "platform/content/script/builtin_script_commands.h"
#include "platform/content/script/script_commands.h"
#include "race/race_script_commands.h"

namespace lakerace {

void register_game_script_commands(ScriptCommands& commands) {
    register_builtin_script_commands(commands);
    register_race_script_commands(commands);
}

}  // namespace lakerace
