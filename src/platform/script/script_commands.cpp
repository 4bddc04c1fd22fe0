/*
 * Keeps script commands in a map sorted by full name and finds the one a line starts with by
 * growing a name word by word.
 */
#include "platform/script/script_commands.h"

namespace lakerace {

void ScriptCommands::add(ScriptCommand command) {
    std::string name = command.name;
    by_name_.insert_or_assign(std::move(name), std::move(command));
}

const ScriptCommand* ScriptCommands::match(const std::vector<std::string>& words,
                                           size_t& name_words) const {
    const ScriptCommand* found = nullptr;
    std::string name;
    // Runs on after a miss or a hit: "expect" may match nothing while "expect text" does, and the
    // longest match must win.
    for (size_t i = 0; i < words.size(); ++i) {
        name += (i ? " " : "") + words[i];
        auto it = by_name_.find(name);
        if (it != by_name_.end()) {
            found = &it->second;
            name_words = i + 1;
        }
    }
    return found;
}

std::vector<const ScriptCommand*> ScriptCommands::commands() const {
    std::vector<const ScriptCommand*> all;
    // Map nodes stay put, so these pointers survive later add calls.
    for (const auto& [name, command] : by_name_)
        all.push_back(&command);
    return all;
}

ScriptCommands& script_commands() {
    static ScriptCommands commands;
    return commands;
}

}  // namespace lakerace
