// The commands of the scenario-script language, by name. Each module adds the commands its
// behaviours need from its own file (register_<module>_script_commands), so a script can
// drive and check every part of the game.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/status.h"

namespace lakerace {

class ScriptContext;

using ScriptArgs = std::vector<std::string>;
// Returns success, or what went wrong (the runner puts FILE:LINE in front).
using ScriptHandler = std::function<Status(const ScriptArgs& args, ScriptContext& context)>;

struct ScriptCommand {
    // One or more words: "press", "expect text".
    std::string name;
    // The arguments as a designer reads them: "PATH TEXT".
    std::string usage;
    // One line on what the command does, for --help and the README.
    std::string help;
    // How many arguments it takes; `max_args` -1 for any number from `min_args` on.
    int min_args = 0;
    int max_args = 0;
    ScriptHandler handler;
};

class ScriptCommands {
  public:
    // Adds or replaces the command of that name.
    void add(ScriptCommand command);
    // The command whose name is the longest run of leading `words`, and how many words that
    // name has; nullptr when none matches.
    const ScriptCommand* match(const std::vector<std::string>& words, size_t& name_words) const;
    // Every command, sorted by name.
    std::vector<const ScriptCommand*> commands() const;

  private:
    std::map<std::string, ScriptCommand> by_name_;
};

// The program's command table: the app registers every module's commands in it.
ScriptCommands& script_commands();

}  // namespace lakerace
